/*
 * Finds where the values and keys of a JSON text stand, so that a path can be turned into an
 * offset and then into a line and column. The constructor scans the text once, storing a hash of
 * the path with the offset of each value and key it meets, and sorts both lists. Lookups hash the
 * requested path segment by segment in the same way and search for the result. Scanner and lookup
 * must therefore build their hashes with the same functions.
 */
#include "platform/scene/json_position_index.h"

#include "platform/scene/json_path.h"

#include <algorithm>
#include <cstdint>

namespace mg {

TextPosition textPosition(std::string_view text, std::size_t offset) {
    // An offset past the end is treated as the end of the text.
    if (offset > text.size()) offset = text.size();
    TextPosition p;
    std::size_t lineStart = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") lineStart = 3;  // a byte-order mark is not a column
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++p.line;
            lineStart = i + 1;
        }
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
    // letter such as é takes one column.
    for (std::size_t i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++p.column;
    return p;
}

namespace {

// A forward reader over the text. peek() and advance() do not check for the end, so callers test
// atEnd() first.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    std::size_t pos() const { return pos_; }
    void advance() { ++pos_; }
    void skipSpace() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
    }
    // Skips a number or literal; false when nothing was there.
    bool skipScalar() {
        // Only the extent is found: any run of characters up to a delimiter passes, so a misspelt
        // literal is skipped like a number.
        const std::size_t start = pos_;
        while (!atEnd()) {
            const char c = peek();
            if (c == ',' || c == ']' || c == '}' || c == ':' || c == '"' || c == '[' || c == '{' || c == ' ' ||
                c == '\t' || c == '\n' || c == '\r')
                break;
            ++pos_;
        }
        return pos_ > start;
    }
    // Reads a string at the cursor (which is on its opening quote), decoding escapes; false when unterminated.
    bool readString(std::string* out) {
        ++pos_;
        while (!atEnd()) {
            const char c = peek();
            ++pos_;
            if (c == '"') return true;
            if (c != '\\') {
                if (out) *out += c;
                continue;
            }
            if (atEnd()) return false;
            const char e = peek();
            ++pos_;
            // With a null `out` the string is only skipped. The escaped character has been
            // consumed by now, so an escaped quote does not end the string.
            if (!out) continue;
            switch (e) {
                case 'b': *out += '\b'; break;
                case 'f': *out += '\f'; break;
                case 'n': *out += '\n'; break;
                case 'r': *out += '\r'; break;
                case 't': *out += '\t'; break;
                case 'u': appendCodePoint(*out); break;
                // Covers the quote, backslash and slash, which stand for themselves; unknown
                // escapes are kept the same way.
                default: *out += e; break;
            }
        }
        return false;
    }

private:
    std::optional<std::uint32_t> hex4() {
        // The position does not pass the end of the text, so this unsigned subtraction cannot
        // wrap.
        if (text_.size() - pos_ < 4) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_ + static_cast<std::size_t>(i)];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return std::nullopt;
        }
        pos_ += 4;
        return v;
    }
    void appendCodePoint(std::string& out) {
        auto cp = hex4();
        // A malformed escape adds nothing, and as hex4 did not move, the characters after the u
        // are read as ordinary text.
        if (!cp) return;
        std::uint32_t code = *cp;
        if (code >= 0xD800 && code <= 0xDBFF && text_.substr(pos_, 2) == "\\u") {
            pos_ += 2;
            if (auto low = hex4(); low && *low >= 0xDC00 && *low <= 0xDFFF)
                code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
        }
        // Encodes the code point as one to four UTF-8 bytes, the form in which unescaped keys
        // appear in the text. U+00E9 becomes C3 A9.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

constexpr std::uint64_t kDocumentHash = 0x6a09e667f3bcc908ull;

// The xor-shifts and the multiplications by odd numbers can be undone, so two different inputs
// cannot give the same result here.
std::uint64_t finalMix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ull;
    x ^= x >> 33;
    return x;
}

std::uint64_t childHash(std::uint64_t parent, std::uint64_t segment) {
    // The shifted copies of the parent make the order of segments count, so that a.b and b.a are
    // hashed differently.
    return finalMix(parent ^ (segment + 0x9e3779b97f4a7c15ull + (parent << 6) + (parent >> 2)));
}

std::uint64_t keyHash(std::uint64_t parent, std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    // The letter mixed in here, and the other one in indexHash, keep the key "0" apart from the
    // index 0.
    return childHash(parent, finalMix(h ^ 'K'));
}

std::uint64_t indexHash(std::uint64_t parent, std::size_t index) {
    return childHash(parent, finalMix(static_cast<std::uint64_t>(index) * 0x9e3779b97f4a7c15ull + 'I'));
}

// The hash of every prefix of `path`, the document first.
std::vector<std::uint64_t> prefixHashes(std::string_view path) {
    // For a[2] this holds the hashes of the document, a and a[2]. Parsing stops at a malformed
    // segment, so the last hash then belongs to the part before it.
    std::vector<std::uint64_t> out{kDocumentHash};
    for (const auto& s : parseJsonPath(path))
        out.push_back(s.isIndex ? indexHash(out.back(), s.index) : keyHash(out.back(), s.key));
    return out;
}

// An object or list whose end has not been reached; `count` is the number of commas passed, which
// is the index of the current list element.
struct Container {
    bool isObject;
    std::uint64_t path;
    std::size_t count = 0;
};

}  // namespace

JsonPositionIndex::JsonPositionIndex(std::string_view text) {
    // Rough guesses that save reallocations: 800 bytes of text reserve room for 100 values and 50
    // keys, and the lists can still grow.
    values_.reserve(text.size() / 8);
    keys_.reserve(text.size() / 16);
    scan(text);
    // first() searches by halving, so both lists must be sorted before a lookup.
    std::sort(values_.begin(), values_.end());
    std::sort(keys_.begin(), keys_.end());
}

const JsonPositionIndex::Entry* JsonPositionIndex::first(const std::vector<Entry>& entries, std::uint64_t path,
                                                         std::size_t occurrence) {
    auto it = std::lower_bound(entries.begin(), entries.end(), Entry{path, 0});
    if (it == entries.end() || it->path != path) return nullptr;
    auto last = it;
    // Repeated keys share a hash and lie side by side after sorting. An occurrence beyond the last
    // one yields the last.
    for (std::size_t i = 0; i < occurrence && last + 1 != entries.end() && (last + 1)->path == path; ++i) ++last;
    return &*last;
}

// Alternates between expecting a value and expecting what follows an entry, with FirstEntry
// allowing an empty container. For {"a":[5]} it records values at 0, 5 and 6 and the key at 1.
// Malformed text ends the scan, and what was recorded up to there stays usable.
void JsonPositionIndex::scan(std::string_view text) {
    // An explicit stack instead of recursion: deeply nested input must not exhaust the call stack.
    enum class Expect { Value, FirstEntry, AfterEntry };
    Cursor in(text);
    std::vector<Container> open;
    std::uint64_t nextPath = kDocumentHash;
    std::string key;
    Expect expect = Expect::Value;

    // Reads `"key":` of an object entry and sets nextPath to the entry's value; false when malformed.
    auto readKey = [&](Container& object) {
        in.skipSpace();
        if (in.atEnd() || in.peek() != '"') return false;
        const std::size_t at = in.pos();
        key.clear();
        // Keys are decoded, so one spelt with escapes gets the same hash as its plain spelling in
        // a path.
        if (!in.readString(&key)) return false;
        nextPath = keyHash(object.path, key);
        // Recorded before the colon is checked, so a key that lacks one can still be located.
        keys_.push_back(Entry{nextPath, at});
        in.skipSpace();
        if (in.atEnd() || in.peek() != ':') return false;
        in.advance();
        return true;
    };

    while (true) {
        in.skipSpace();
        if (in.atEnd()) return;
        if (expect == Expect::Value) {
            // Recorded before the value is examined, which gives a broken or cut-off value a
            // position too.
            values_.push_back(Entry{nextPath, in.pos()});
            const char c = in.peek();
            if (c == '{' || c == '[') {
                in.advance();
                open.push_back(Container{c == '{', nextPath});
                expect = Expect::FirstEntry;
                continue;
            }
            if (c == '"' ? !in.readString(nullptr) : !in.skipScalar()) return;
            expect = Expect::AfterEntry;
            if (open.empty()) return;
            continue;
        }
        // The stack is not empty here, because the scan returns once the outermost value ends. The
        // reference dies with pop_back, so the branches that pop do not use it afterwards.
        Container& top = open.back();
        const char close = top.isObject ? '}' : ']';
        if (expect == Expect::FirstEntry && in.peek() == close) {
            in.advance();
            open.pop_back();
            expect = Expect::AfterEntry;
            if (open.empty()) return;
            continue;
        }
        if (expect == Expect::AfterEntry) {
            if (in.peek() == close) {
                in.advance();
                open.pop_back();
                if (open.empty()) return;
                // The state stays AfterEntry, since the container just closed is itself an entry
                // of the one around it.
                continue;
            }
            if (in.peek() != ',') return;
            in.advance();
            // Counting at the comma gives the second element index 1.
            ++top.count;
        }
        if (top.isObject) {
            if (!readKey(top)) return;
        } else {
            nextPath = indexHash(top.path, top.count);
        }
        expect = Expect::Value;
    }
}

std::optional<std::size_t> JsonPositionIndex::valueOffset(std::string_view path) const {
    const Entry* e = first(values_, prefixHashes(path).back());
    if (!e) return std::nullopt;
    return e->offset;
}

std::optional<std::size_t> JsonPositionIndex::keyOffset(std::string_view path, std::size_t occurrence) const {
    const Entry* e = first(keys_, prefixHashes(path).back(), occurrence);
    if (!e) return std::nullopt;
    return e->offset;
}

std::size_t JsonPositionIndex::nearestValueOffset(std::string_view path) const {
    const std::vector<std::uint64_t> prefixes = prefixHashes(path);
    // Goes from the full path back to the document: if a.b.c is absent but a.b exists, the offset
    // of a.b is returned.
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        if (const Entry* e = first(values_, *it)) return e->offset;
    // Reached when not even the document was recorded, as with blank text.
    return 0;
}

}  // namespace mg
