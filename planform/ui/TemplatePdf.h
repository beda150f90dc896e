#pragma once
// The centre-of-gravity template written as a PDF at real scale, one A4 page a sheet.
#include <QByteArray>
#include <QString>

#include "planform/Template.h"

namespace volmaro::ui {

// PDF units are points: one millimetre is 72 / 25.4 of them.
inline constexpr double kPointsPerMm = 72.0 / 25.4;

// The PDF's bytes, one A4 page a sheet.
QByteArray TemplatePdfBytes(const volmaro::planform::TemplateLayout& layout);
// Writes the file whole or not at all: a failure leaves a file it would replace untouched
// and throws the French file message.
void WriteTemplatePdf(const volmaro::planform::TemplateLayout& layout, const QString& path);

}  // namespace volmaro::ui
