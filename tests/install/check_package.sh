#!/usr/bin/env bash
# Builds the Debian package with scripts/package and checks it: control fields and file
# list (dpkg-deb), lintian without error (its warnings are printed), the AppStream
# metadata (appstreamcli), the manual pages (man), and the programs run from the package
# unpacked into a scratch root.
#   check_package.sh SOURCE_DIR VERSION
# Exit status 77 (skipped) when dpkg-deb or lintian is missing.
set -euo pipefail
source="$1"
version="$2"
fail() { echo "ÉCHEC: $*" >&2; exit 1; }
for tool in dpkg-deb lintian appstreamcli man; do
  command -v "$tool" >/dev/null || { echo "$tool manque (bash scripts/setup): test sauté"; exit 77; }
done

deb="$(bash "$source/scripts/package" | tail -n 1)"
[ -f "$deb" ] || fail "pas de paquet: $deb"
arch="$(dpkg --print-architecture)"
[ "$(basename "$deb")" = "volmaro_${version}_${arch}.deb" ] || fail "nom du paquet: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = volmaro ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = science ] || fail "Section: $(field Section)"
[ "$(field Recommends)" = xfoil ] || fail "Recommends: $(field Recommends)"
[ -z "$(field Homepage)" ] || fail "Homepage ne doit pas être là: $(field Homepage)"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
depends="$(field Depends)"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6svg6; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends sans $lib: $depends"
done
description="$(field Description)"
[[ "$description" == *"model sailplanes"* && "$description" == *"planeurs radiocommandés"* ]] ||
  fail "description anglaise et française attendues: $description"

list="$(dpkg-deb -c "$deb")"
for f in usr/bin/volmaro usr/bin/volmaro-calc usr/share/applications/volmaro.desktop \
         usr/share/metainfo/fr.volmaro.Volmaro.metainfo.xml \
         usr/share/man/man1/volmaro.1.gz usr/share/man/man1/volmaro-calc.1.gz \
         usr/share/icons/hicolor/scalable/apps/volmaro.svg usr/share/icons/hicolor/256x256/apps/volmaro.png \
         usr/share/volmaro/Hangar.HAN usr/share/volmaro/Profils.CMO usr/share/volmaro/Memoire.MEM \
         usr/share/doc/volmaro/html/sommaire.html usr/share/doc/volmaro/copyright \
         usr/share/doc/volmaro/changelog.gz; do
  grep -q " \./$f\$" <<<"$list" || fail "$f manque dans le paquet"
done
outside="$(awk '{ print $6 }' <<<"$list" | grep -v '^\./usr/' | grep -vx '\./' || true)"
[ -z "$outside" ] || fail "fichiers hors de /usr: $outside"
owners="$(awk '{ print $2 }' <<<"$list" | sort -u)"
[ "$owners" = root/root ] || fail "propriétaires: $owners"

# lintian: no error; the warnings are shown.
report="$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)" || fail "lintian: $report"
echo "lintian:"; echo "${report:-  (rien à signaler)}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

out="$(appstreamcli validate --no-net "$scratch/usr/share/metainfo/fr.volmaro.Volmaro.metainfo.xml" 2>&1)" ||
  fail "appstreamcli: $out"
grep -qE '^[EW]:' <<<"$out" && fail "appstreamcli signale: $out"

for page in volmaro volmaro-calc; do
  gz="$scratch/usr/share/man/man1/$page.1.gz"
  [ "$(gzip -dc "$gz" | head -c 3)" = ".TH" ] || fail "$page.1 n'est pas une page de manuel"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man $page.1: $warnings"
  LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$gz" 2>/dev/null | grep -q "^NOM" || fail "man $page.1 sans section NOM"
done

calc="$scratch/usr/bin/volmaro-calc"
[ "$("$calc" --version)" = "volmaro-calc $version" ] || fail "--version: $("$calc" --version)"
"$calc" --help | grep -q -- "--wing FICHIER.AIL" || fail "--help"
"$calc" --wing "$scratch/usr/share/volmaro/Planeur2m.AIL" | grep -q "^HangarRow" || fail "--wing sur l'exemple installé"
echo "paquet vérifié: $deb"
