#!/usr/bin/env python3
"""Writes the large hangars and profile banks that the batch calculator is measured on.

    python3 bench/scale/make_files.py /tmp/volmaro-scale

Files (all valid, every glider calculates without a failure):
  match.HAN / match.CMO   80,000 gliders and 80,000 profiles, each glider naming a profile
                          spread over the whole bank (profile matching at scale)
  longname.HAN / small.CMO  one glider with a name of 1,000,000 characters, then 399 usual ones
  h45.HAN, h199.HAN       hangars of about 45 MB and 199 MB, calculated with small.CMO
"""
import os
import sys

def glider(i, name=None, profile=None):
    name = name if name is not None else "Planeur %07d" % i
    profile = profile if profile is not None else "P%d" % (i % 7)
    span = 2000 + (i * 37) % 1500
    area = 40 + (i * 13) % 30
    mass = 900 + (i * 53) % 900
    return "%s;%d;%s;%d;45;6;70;%d;\r\n" % (name, span, profile, area, mass)

def profile(name, i):
    return "%s;%s;%s;%s;\r\n" % (name, -2.5 + (i % 10) / 10, -0.06 + (i % 5) / 100, 1.1 + (i % 4) / 10)

def write(path, lines):
    with open(path, "w", encoding="cp1252", newline="") as f:
        f.writelines(lines)
    print("%-40s %12d bytes" % (path, os.path.getsize(path)))

def hangar_of_size(path, size):
    with open(path, "w", encoding="cp1252", newline="") as f:
        written, i = 0, 0
        while written < size:
            line = glider(i)
            f.write(line)
            written += len(line)
            i += 1
    print("%-40s %12d bytes, %d rows" % (path, os.path.getsize(path), i))

def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/volmaro-scale"
    os.makedirs(out, exist_ok=True)
    n = 80000
    write(os.path.join(out, "match.CMO"), (profile("Profil %05d" % k, k) for k in range(n)))
    write(os.path.join(out, "match.HAN"),
          (glider(i, profile="Profil %05d" % ((i * 7919) % n)) for i in range(n)))
    write(os.path.join(out, "small.CMO"), (profile("P%d" % k, k) for k in range(7)))
    write(os.path.join(out, "longname.HAN"),
          [glider(0, name="L" * 1000000)] + [glider(i) for i in range(1, 400)])
    hangar_of_size(os.path.join(out, "h45.HAN"), 45 * 1000 * 1000)
    hangar_of_size(os.path.join(out, "h199.HAN"), 199 * 1000 * 1000)

if __name__ == "__main__":
    main()
