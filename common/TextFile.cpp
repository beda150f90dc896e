// The part of the file layer that both systems share: the messages, the limits of a read and
// the course of a save. The system calls are in TextFile_posix.cpp and TextFile_win.cpp, one
// of which the build takes.
#include "common/TextFile.h"

#include <string>

#include "common/Errors.h"
#include "common/SystemFile.h"

namespace volmaro {

std::string FileErrorMessage(int code)
{
    switch (code) {
    case 2: return "Fichier introuvable";
    case 3: return "Nom de fichier incorrect";
    case 4: return "Trop de fichiers ouverts";
    case 5: return "Accès au fichier refusé";
    case 100: return "Lecture au-delà de la fin de fichier";
    case 101: return "Disque plein";
    case 106: return "Saisie numérique incorrecte";
    default: return std::string("Erreur E/S ").append(std::to_string(code));
    }
}

FileReadLimits& ReadLimits()
{
    static FileReadLimits limits;
    return limits;
}

std::string TooLargeMessage(std::size_t limit)
{
    const bool mega = limit >= (std::size_t{1} << 20);
    return "Fichier trop grand (plus de " + std::to_string(mega ? limit >> 20 : limit >> 10) + (mega ? " Mo)" : " ko)");
}

FileError detail::TooLargeError(const std::string& path, std::size_t limit)
{
    return FileError(5, TooLargeMessage(limit)).WithDetail("« " + path + " » dépasse la taille que le programme lit");
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    bool given = false;
    WriteFileFrom(path, [&]() -> std::string_view {
        if (given) return {};
        given = true;
        return bytes;
    });
}


void WriteFileFrom(const std::string& path, const std::function<std::string_view()>& next)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));
    detail::Replacement file(path);
    // An exception from `next` leaves the same way as a failed write: the temporary file goes.
    for (std::string_view piece = next(); !piece.empty(); piece = next()) file.Write(piece);
    file.Commit();
}

}  // namespace volmaro
