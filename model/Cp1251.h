#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251 texts of the settings image and the state buffer.
namespace Cp1251
{

// Decodes the text of a fixed-size field: up to the first zero byte, never past the field.
QString decodeField(const QByteArray &field);
// Encodes a text; characters that Windows-1251 cannot hold become '?'.
QByteArray encode(const QString &text);

} // namespace Cp1251
