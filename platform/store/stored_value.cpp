/*
 * Turns the cells of a database row into a typed setting value. decodeStoredRow reads the type
 * code and hands the one matching column to a decoder, which returns either a value or an error
 * text that names what was found. storedTypeOf goes the other way, from a value to its type code.
 */
#include "platform/store/stored_value.h"

#include <cmath>
#include <limits>

namespace mg {
namespace {

// The case numbers follow the order of the alternatives in SqlCell, so reordering that variant
// would make the error texts wrong.
const char* cellKind(const SqlCell& cell) {
    switch (cell.index()) {
        case 0: return "NULL";
        case 1: return "an integer";
        case 2: return "a real";
        case 3: return "text";
        default: return "a blob";
    }
}

DecodeResult failure(std::string text) { return DecodeResult{std::nullopt, std::move(text)}; }

DecodeResult decodeInt(const SqlCell& cell) {
    const auto* v = std::get_if<std::int64_t>(&cell);
    if (v == nullptr) {
        return failure(std::string("integer setting holds ") + cellKind(cell));
    }
    // The range is checked on the 64-bit value, before the cast narrows it: 2147483648 is refused
    // here instead of turning into another int.
    if (*v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) {
        return failure("integer setting " + std::to_string(*v) + " is out of range");
    }
    return DecodeResult{StoredValue{static_cast<int>(*v)}, {}};
}

DecodeResult decodeFloat(const SqlCell& cell) {
    double d = 0.0;
    if (const auto* r = std::get_if<double>(&cell)) {
        d = *r;
    } else if (const auto* i = std::get_if<std::int64_t>(&cell)) {
        // A REAL column may hand back a whole number as an integer.
        d = static_cast<double>(*i);
    } else {
        return failure(std::string("float setting holds ") + cellKind(cell));
    }
    // Converting a finite double beyond float's range is undefined behaviour, so it is rejected here.
    if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())) {
        // NaN and finite values such as 1e39 end here, while an infinity passes the test and stays
        // an infinity as a float.
        return failure("float setting " + std::to_string(d) + " is out of range");
    }
    return DecodeResult{StoredValue{static_cast<float>(d)}, {}};
}

DecodeResult decodeString(const SqlCell& cell) {
    const auto* s = std::get_if<std::string>(&cell);
    if (s == nullptr) {
        return failure(std::string("string setting holds ") + cellKind(cell));
    }
    return DecodeResult{StoredValue{*s}, {}};
}

}  // namespace

// The index counts from 0 in the order of StoredValue's alternatives and the codes start at 1, so
// the two are mapped case by case.
StoredType storedTypeOf(const StoredValue& value) {
    switch (value.index()) {
        case 0: return StoredType::Int;
        case 1: return StoredType::Float;
        default: return StoredType::String;
    }
}

DecodeResult decodeStoredRow(const StoredRow& row) {
    const auto* code = std::get_if<std::int64_t>(&row.type);
    if (code == nullptr) {
        return failure(std::string("type code is ") + cellKind(row.type) + ", not an integer");
    }
    // The enum has a fixed 64-bit underlying type, so casting any code is well defined; a code
    // such as 7 matches no case and reaches the error below.
    switch (static_cast<StoredType>(*code)) {
        case StoredType::Int: return decodeInt(row.intValue);
        case StoredType::Float: return decodeFloat(row.realValue);
        case StoredType::String: return decodeString(row.textValue);
    }
    return failure("unknown type code " + std::to_string(*code));
}

}  // namespace mg
