// volmaro-calc: the model calculation of the main page for a whole hangar, or for one
// glider in detail, without the window. Each glider is matched with its profile and
// calculated at the values that selecting it on the main page gives, or at the texts
// given on the command line.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "aero/ModelCalculation.h"
#include "cli/WingCommand.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "tables/TableOps.h"

using namespace volmaro;

namespace {

const char* const kUsage =
    "usage: volmaro-calc [--row N | --glider NAME] [--cz TEXT] [--cg TEXT]\n"
    "                    [--chord-min TEXT] [--csv | --mem FILE | --detail] HANGAR PROFILES\n"
    "\n"
    "Calcule chaque planeur du hangar (ou celui choisi) avec son profil, comme la page\n"
    "Principale: Cz a la moitie du Cz max et CdG 20 % de corde moyenne devant le foyer,\n"
    "sauf valeurs donnees.\n"
    "  --row N          ligne N du hangar (1 = premiere ligne de donnees)\n"
    "  --glider NAME    le planeur de ce nom\n"
    "  --cz TEXT        Cz du profil, tel que tape dans la case Cz\n"
    "  --cg TEXT        CdG en % de la corde moyenne, tel que tape dans la case CdG\n"
    "  --chord-min TEXT corde minimale en mm pour le Re minimum\n"
    "  --csv            resultats en CSV\n"
    "  --mem FILE       resultats ecrits dans un fichier memoire (*.MEM)\n"
    "  --detail         tous les textes de la page principale (un seul planeur)\n"
    "\n"
    "volmaro-calc --wing FICHIER.AIL [--cg P] [--y-cg TEXTE] [--re-chord A|B]: un fichier voilure\n";

enum class Output { Table, Csv, Mem, Detail };

struct Options {
    std::optional<int> row;
    std::optional<std::string> glider;
    std::optional<std::string> cz;
    std::optional<std::string> cg;
    std::optional<std::string> chordMin;
    Output output = Output::Table;
    std::string memFile;
    std::string hangar;
    std::string profiles;
};

struct UsageError {
    std::string what;
};

Options ParseArguments(int argc, char** argv) {
    Options o;
    std::vector<std::string> positional;
    int outputs = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw UsageError{a + " attend une valeur"};
            return argv[++i];
        };
        if (a == "--row") {
            int n = StrToIntDef(value(), 0);
            if (n < 1) throw UsageError{"--row attend un numero de ligne a partir de 1"};
            o.row = n;
        } else if (a == "--glider") {
            o.glider = value();
        } else if (a == "--cz") {
            o.cz = value();
        } else if (a == "--cg") {
            o.cg = value();
        } else if (a == "--chord-min") {
            o.chordMin = value();
        } else if (a == "--csv") {
            o.output = Output::Csv;
            ++outputs;
        } else if (a == "--mem") {
            o.output = Output::Mem;
            o.memFile = value();
            ++outputs;
        } else if (a == "--detail") {
            o.output = Output::Detail;
            ++outputs;
        } else if (a == "-h" || a == "--help") {
            throw UsageError{};
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            throw UsageError{"option inconnue: " + a};
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) throw UsageError{"il faut un fichier hangar et un fichier de profils"};
    if (outputs > 1) throw UsageError{"--csv, --mem et --detail s'excluent"};
    if (o.row && o.glider) throw UsageError{"--row et --glider s'excluent"};
    if (o.output == Output::Detail && !o.row && !o.glider)
        throw UsageError{"--detail demande --row ou --glider"};
    o.hangar = positional[0];
    o.profiles = positional[1];
    return o;
}

const std::vector<std::string> kMemoryTitles = {
    "Modèle",  "Profil",  "masse [g]", "Cz profil.", "Ang.Attak", "TAS [km/h]", " CdG [%]",
    "Angle V", "Finesse", "Vol.Stab",  "Re mini",    "Marge stc", "dCz / dV."};

// The texts that the boxes of the main page hold for one glider before its calculation.
struct BoxTexts {
    std::string cz;
    std::string cdg;
    std::string chordMin;
    int track = 10;
};

// The centre-of-gravity track bar of the main page (5 to 80) after a position set by
// code, coupled with the planform page's bar (10 to 60) sitting at its start position 10.
int CoupledTrackPosition(int position) {
    int main = std::clamp(position, 5, 80);
    if (main > 60) return 60;  // the planform bar moves to 60 and pulls the main bar back
    return main;               // below 10 the planform bar is already at its end
}

BoxTexts PrepareBoxes(const Options& o, const CellRow& glider, const CellRow& profile) {
    BoxTexts b;
    b.cz = o.cz ? *o.cz : DefaultLiftCoefficient(profile).czText;
    if (o.cg) {
        b.cdg = *o.cg;
        double v = StrToFloatDef(*o.cg, 10.0);
        b.track = static_cast<int>(std::clamp<double>(RoundHalfEven(std::clamp(v, -1e9, 1e9)), 5, 80));
    } else {
        b.track = CoupledTrackPosition(DefaultCgPosition(glider));
        b.cdg = IntText(b.track);
    }
    b.chordMin = o.chordMin ? IntText(StrToIntDef(*o.chordMin, 0)) : "0";
    return b;
}

std::string Text(const std::optional<std::string>& s) { return s ? *s : std::string(); }

std::vector<std::string> MemoryRow(const CellRow& glider, const CellRow& profile,
                                   const std::string& czBox, const std::string& cdgBox,
                                   const ModelResult& r) {
    return {glider[0],          profile[0],        glider[7],         czBox,
            Text(r.aero[0]),    Text(r.aero[1]),   cdgBox,            Text(r.equilibre[0]),
            Text(r.aero[4]),    Text(r.geometrie[1]), Text(r.reMin),  Text(r.equilibre[1]),
            Text(r.equilibre[2])};
}

std::size_t Width(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PrintAligned(const TableRows& rows) {
    std::vector<std::size_t> widths(kMemoryTitles.size(), 0);
    auto measure = [&](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
    };
    measure(kMemoryTitles);
    for (const auto& r : rows) measure(r);
    auto print = [&](const std::vector<std::string>& row) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c) line += "  ";
            line += row[c];
            if (c + 1 < row.size()) line.append(widths[c] - Width(row[c]), ' ');
        }
        std::cout << line << '\n';
    };
    print(kMemoryTitles);
    for (const auto& r : rows) print(r);
}

std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

void PrintCsv(const TableRows& rows) {
    auto print = [](const std::vector<std::string>& row) {
        for (std::size_t c = 0; c < row.size(); ++c) std::cout << (c ? "," : "") << CsvField(row[c]);
        std::cout << '\n';
    };
    print(kMemoryTitles);
    for (const auto& r : rows) print(r);
}

std::string Exact(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string Point(const PixelPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

void PrintDetail(const ModelResult& r) {
    auto grid = [](const char* name, const auto& cells) {
        bool any = false;
        for (const auto& c : cells) any = any || c.has_value();
        if (!any) return;
        std::cout << name;
        for (const auto& c : cells) std::cout << '\t' << Text(c);
        std::cout << '\n';
    };
    grid("G_Geometrie", r.geometrie);
    grid("G_Aero", r.aero);
    grid("G_Equilibre", r.equilibre);
    if (r.reMin) std::cout << "E_ReMin\t" << *r.reMin << '\n';
    for (const auto& line : r.memo) std::cout << "M_1\t" << line << '\n';
    if (r.polar) {
        for (int i = 0; i < r.polar->Count(); ++i)
            std::cout << "PolarPoints\t" << i + 1 << '\t' << Exact(r.polar->points[i].speedKmh)
                      << '\t' << Exact(r.polar->points[i].sink) << '\n';
        std::cout << "BestGlideRatio\t" << Exact(r.polar->bestGlideRatio) << '\n';
    }
    if (r.moment) {
        auto line = [](const char* which, const PixelLine& l) {
            std::cout << "I_Moment\t" << which << '\t' << Point(l.from) << '\t' << Point(l.to) << '\n';
        };
        line("wing", r.moment->wing);
        line("tail", r.moment->tail);
        line("total", r.moment->total);
    }
    const PolarChart& pc = r.polarChart;
    if (pc.curveDrawn) {
        std::cout << "I_polaire1\tpolar";
        for (const auto& p : pc.curve) std::cout << '\t' << Point(p);
        std::cout << '\n';
    }
    if (pc.currentSpeedX)
        std::cout << "I_polaire1\tred\t" << *pc.currentSpeedX << ",18\t" << *pc.currentSpeedX << ','
                  << kChartHeight - 20 << '\n';
    if (pc.bestGlideLine)
        std::cout << "I_polaire1\tgreen\t" << Point(pc.bestGlideLine->from) << '\t'
                  << Point(pc.bestGlideLine->to) << '\n';
}

int Run(const Options& o) {
    TableRows hangar = ReadTableFile(o.hangar, 8);
    TableRows bank = ReadTableFile(o.profiles, 4);
    std::vector<std::string> bankNames;
    for (const auto& p : bank) bankNames.push_back(p[0]);

    std::vector<int> rows;  // 1-based data rows
    if (o.row) {
        if (*o.row > static_cast<int>(hangar.size())) {
            std::cerr << "volmaro-calc: le hangar n'a que " << hangar.size() << " ligne(s)\n";
            return 2;
        }
        rows.push_back(*o.row);
    } else if (o.glider) {
        for (std::size_t i = 0; i < hangar.size() && rows.empty(); ++i)
            if (hangar[i][0] == *o.glider) rows.push_back(static_cast<int>(i) + 1);
        if (rows.empty()) {
            std::cerr << "volmaro-calc: planeur introuvable: " << *o.glider << '\n';
            return 2;
        }
    } else {
        for (std::size_t i = 0; i < hangar.size(); ++i)
            if (!hangar[i][0].empty()) rows.push_back(static_cast<int>(i) + 1);
    }

    TableRows results;
    std::optional<std::string> failure;
    std::optional<ModelResult> detail;
    for (int row : rows) {
        const CellRow& glider = hangar[row - 1];
        const CellRow& profile = bank[MatchProfileRow(glider[2], bankNames) - 1];
        BoxTexts boxes;
        try {
            boxes = PrepareBoxes(o, glider, profile);
        } catch (const VolmaroError& e) {
            failure = std::string(glider[0]) + ": " + e.what();
            break;
        }
        ModelResult r = CalculateModel(
            CalcInputs{glider, profile, boxes.cz, boxes.cdg, boxes.chordMin, boxes.track});
        std::string czBox = boxes.cz;
        if (r.maxLiftWarning) {
            std::cerr << glider[0] << ": " << kMaxLiftWarning << '\n';
            czBox = r.maxLiftWarning->czText;  // the box shows the lowered value afterwards
        }
        if (o.output == Output::Detail) detail = r;
        if (r.error) {
            failure = glider[0] + ": " + *r.error;
            break;
        }
        results.push_back(MemoryRow(glider, profile, czBox, boxes.cdg, r));
    }

    switch (o.output) {
        case Output::Table: PrintAligned(results); break;
        case Output::Csv: PrintCsv(results); break;
        case Output::Detail:
            if (detail) PrintDetail(*detail);
            break;
        case Output::Mem:
            if (!failure) WriteTableFile(o.memFile, results.empty() ? TableRows{std::vector<std::string>(13)} : results, 13);
            break;
    }
    if (failure) {
        std::cout.flush();
        std::cerr << *failure << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (volmaro::cli::IsWingCommand(argc, argv)) return volmaro::cli::RunWingCommand(argc, argv);
    Options o;
    try {
        o = ParseArguments(argc, argv);
    } catch (const UsageError& e) {
        if (!e.what.empty()) std::cerr << "volmaro-calc: " << e.what << "\n\n";
        std::cerr << kUsage;
        return 2;
    }
    try {
        return Run(o);
    } catch (const VolmaroError& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
}
