// Fuzz target: the wing file (*.AIL), in memory.
//
// The input as a file's bytes: a file that is read gives a page which, written and read
// again, gives the same texts in every box and cell, and writing that page again gives the
// same bytes. A file that is refused is refused with the program's message, never read
// beyond its end.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "common/Errors.h"
#include "planform/WingFile.h"

namespace {

using namespace volmaro;
using namespace volmaro::planform;
using fuzz::Escaped;

std::string Describe(const WingPage& page)
{
    std::string out = "name [" + Escaped(page.name) + "] profile [" + Escaped(page.profile) + "] mass [" +
                      Escaped(page.mass) + "] angle [" + Escaped(page.tailAngle) + "] distance [" +
                      Escaped(page.distance) + "]\n";
    for (const PanelRows* rows : {&page.wing, &page.tail}) {
        for (const PanelRow& row : *rows) {
            for (const std::string& cell : row) out += "[" + Escaped(cell) + "]";
            out += "\n";
        }
        out += "--\n";
    }
    return out;
}

bool SameTexts(const WingPage& a, const WingPage& b)
{
    return a.name == b.name && a.profile == b.profile && a.mass == b.mass && a.wing == b.wing &&
           a.tailAngle == b.tailAngle && a.distance == b.distance && a.tail == b.tail;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WingPage page;
    try {
        page = ParseWingFile(bytes);
    } catch (const VolmaroError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.rfind("Fichier voilure incomplet : ", 0) == 0, "message '" + Escaped(message) + "'");
        return 0;
    }
    FUZZ_CHECK(!page.tail.empty(), "a file read without a tail panel");
    for (const PanelRows* rows : {&page.wing, &page.tail})
        for (std::size_t r = 0; r < rows->size(); ++r)
            FUZZ_CHECK((*rows)[r][panel::Number] == std::to_string(r + 1), Describe(page));

    const std::string written = WingFileBytes(page);
    WingPage again;
    try {
        again = ParseWingFile(written);
    } catch (const VolmaroError& e) {
        FUZZ_CHECK(false, std::string("a written file is refused: ") + e.what() + "\n" + Describe(page));
    }
    FUZZ_CHECK(SameTexts(page, again), "read:\n" + Describe(page) + "read again:\n" + Describe(again));
    FUZZ_CHECK(WingFileBytes(again) == written,
               "written again: " + Escaped(WingFileBytes(again)) + "\nfirst: " + Escaped(written));
    return 0;
}
