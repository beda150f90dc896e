#pragma once
// The code page of the program's files: Windows-1252 texts to and from the program's UTF-8.
// Any byte read is written back unchanged.
#include <string>
#include <string_view>

namespace volmaro {

std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace volmaro
