#pragma once
// Texts between the core (UTF-8 std::string) and the controls (QString).
#include <QString>
#include <string>
#include <string_view>

namespace volmaro::ui {

inline QString Q(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string S(const QString& text)
{
    return text.toStdString();
}

}  // namespace volmaro::ui
