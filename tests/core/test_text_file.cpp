// The text-file layer: the file error messages, the save that never destroys the old
// file, names in UTF-8, and on Windows the system's own error codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/Errors.h"
#include "common/TextFile.h"
#include "tests/core/TestSystem.h"

namespace fs = std::filesystem;
using namespace volmaro;

namespace {

class TextFile : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::MakeTempFolder("volmaro-textfile"); }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The UTF-8 name of a file in the folder.
    std::string Path(std::string_view utf8Name) const
    {
        const std::u8string path = (dir_ / fs::path(std::u8string(utf8Name.begin(), utf8Name.end()))).u8string();
        return std::string(path.begin(), path.end());
    }
    // The names in the folder, as UTF-8 texts.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) {
            const std::u8string name = e.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_;
};

}  // namespace

TEST(FileErrors, MessageTable)
{
    EXPECT_EQ(FileErrorMessage(2), "Fichier introuvable");
    EXPECT_EQ(FileErrorMessage(3), "Nom de fichier incorrect");
    EXPECT_EQ(FileErrorMessage(4), "Trop de fichiers ouverts");
    EXPECT_EQ(FileErrorMessage(5), "Accès au fichier refusé");
    EXPECT_EQ(FileErrorMessage(100), "Lecture au-delà de la fin de fichier");
    EXPECT_EQ(FileErrorMessage(101), "Disque plein");
    EXPECT_EQ(FileErrorMessage(106), "Saisie numérique incorrecte");
    EXPECT_EQ(FileErrorMessage(32), "Erreur E/S 32");
}

TEST_F(TextFile, FileMadePieceByPiece)
{
    const std::string path = Path("Memoire.MEM");
    WriteFileBytes(path, "old;\r\n");
    const std::vector<std::string> pieces = {"A;1;\r\n", std::string(300000, 'b'), ";\r\n"};
    size_t next = 0;
    WriteFileFrom(path, [&]() -> std::string_view {
        return next < pieces.size() ? std::string_view(pieces[next++]) : std::string_view();
    });
    EXPECT_EQ(ReadFileBytes(path), pieces[0] + pieces[1] + pieces[2]);

    // A maker that fails half-way is a failed save: the old file stays, nothing is left.
    next = 0;
    EXPECT_THROW(WriteFileFrom(path,
                               [&]() -> std::string_view {
                                   if (next == 2) throw std::runtime_error("no more");
                                   return pieces[next++];
                               }),
                 std::runtime_error);
    EXPECT_EQ(ReadFileBytes(path), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Memoire.MEM"});
}

TEST_F(TextFile, NamesInUtf8ReachTheSystemWhole)
{
    // Accents of the code page, a character beyond it and one beyond the 16-bit range: the
    // system shows each name as the program gave it, and the program finds it again.
    for (const std::string name : {"Planeur é à ç.HAN", "Ω Ünïcode.CMO", "Mémoire 𝄞.MEM"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        WriteFileBytes(path, "old;\r\n");
        WriteFileBytes(path, name + ";\r\n");
        EXPECT_EQ(ReadFileBytes(path), name + ";\r\n");
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Mémoire 𝄞.MEM", "Planeur é à ç.HAN", "Ω Ünïcode.CMO"}));
}

#ifdef _WIN32
TEST_F(TextFile, WindowsNamesThatAreNotUtf8OrNameADeviceAreRefused)
{
    // Not UTF-8, cut by a NUL, or a device's name, which reads as empty and swallows writes.
    for (const std::string& name :
         {std::string("x bad \xE9.HAN"), std::string("x cut\0.HAN", 10), std::string("nul.HAN"), std::string("Con"),
          std::string("com1.MEM"), std::string("LPT9 .CMO")}) {
        SCOPED_TRACE(name);
        for (const bool writing : {false, true}) {
            SCOPED_TRACE(writing ? "write" : "read");
            try {
                if (writing)
                    WriteFileBytes(dir_.string() + "\\" + name, "new;\r\n");
                else
                    ReadFileBytes(dir_.string() + "\\" + name);
                ADD_FAILURE() << "no error";
            } catch (const FileError& e) {
                EXPECT_EQ(e.code(), 3);
                EXPECT_STREQ(e.what(), "Nom de fichier incorrect");
            }
        }
    }
    EXPECT_TRUE(Entries().empty());
}

TEST_F(TextFile, WindowsFileHeldOpenByAnotherProgram)
{
    // A file that another program holds without sharing: the system's own code 32 comes
    // out, and a save leaves the old file and no temporary file.
    const std::string path = Path("Hangar.HAN");
    WriteFileBytes(path, "old;\r\n");
    const HANDLE held = ::CreateFileW(fs::path(dir_ / "Hangar.HAN").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    int readCode = 0, writeCode = 0;
    std::string readMessage;
    try {
        ReadFileBytes(path);
    } catch (const FileError& e) {
        readCode = e.code();
        readMessage = e.what();
    }
    try {
        WriteFileBytes(path, "new;\r\n");
    } catch (const FileError& e) {
        writeCode = e.code();
    }
    ::CloseHandle(held);
    EXPECT_EQ(readCode, 32);
    EXPECT_EQ(readMessage, "Erreur E/S 32");
    EXPECT_TRUE(writeCode == 32 || writeCode == 5) << writeCode;
    EXPECT_EQ(ReadFileBytes(path), "old;\r\n");
    EXPECT_EQ(Entries(), std::vector<std::string>{"Hangar.HAN"});
}
#endif
