// Helpers for UTF-8 text. "Character" means a code point; a malformed byte counts as one and reads as U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mall {

// Unicode white space, the no-break space included.
bool IsWhiteSpace(char32_t character);
// Empty, or white space only.
bool IsBlank(std::string_view text);

std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
// These remove any of the given ASCII characters instead of white space.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

enum class EmptyPieces { Keep, Drop };

// Cuts at every separator, so "" gives one empty piece. Join is in format.h.
std::vector<std::string> Split(std::string_view text, char separator, EmptyPieces empty = EmptyPieces::Keep);
// Cuts at each of the ASCII characters in `separators`.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators,
                                  EmptyPieces empty = EmptyPieces::Keep);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

// One character for one, in every script that has letter case, whatever the machine's locale.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool ContainsIgnoreCase(std::string_view text, std::string_view piece);
bool IsLetterOrDigit(char32_t character);

// Reads the character at the byte `offset`, which must be inside the text, and moves `offset` past it.
char32_t NextCharacter(std::string_view text, std::size_t& offset);
void AppendUtf8(std::string& text, char32_t character);
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

std::size_t CharacterCount(std::string_view text);
// The length in UTF-16 units, in which a character beyond U+FFFF counts twice.
std::size_t Utf16Length(std::string_view text);
// The first `count` characters, or all of a shorter text.
std::string Truncate(std::string_view text, std::size_t count);

// For URLs: every byte but letters, digits and -_.~ becomes %XX. Decoding leaves a malformed escape as it is.
std::string PercentEncode(std::string_view text);
std::string PercentDecode(std::string_view text);

}  // namespace mall
