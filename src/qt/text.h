// Conversions between Qt's text and the core's 8-bit text in the system's encoding.
#pragma once

#include <QString>

#include <string>

inline std::string toText(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

inline QString fromText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}
