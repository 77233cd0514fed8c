#pragma once
// Code page 950 (Big5): byte lengths and conversion, through glibc iconv's "CP950".

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// Bytes of `text` in CP950: one per ASCII character, two per Chinese character; a character
// CP950 cannot hold counts as the one "?" it would be written as.
int big5Length(const QString& text);
int big5Length(QChar c);
// The longest prefix of whole characters whose CP950 length does not exceed `maxBytes`.
QString leftBytes(const QString& text, int maxBytes);

QByteArray toBig5(const QString& text); // unmappable characters become "?"
QString fromBig5(const QByteArray& bytes); // invalid bytes become U+FFFD

// Decodes `bytes` as CP950 and refuses what it cannot decode: the text, or nullopt with
// `badOffset` set to the byte offset of the first sequence that is no CP950 character (a lead
// byte cut off at the end included).
std::optional<QString> fromBig5Strict(const QByteArray& bytes, qsizetype* badOffset = nullptr);

} // namespace platform
