#include "engine/text/json.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/text/numbers.h"

namespace mall {
namespace {

using Document = nlohmann::ordered_json;

// Values are walked recursively, so a hostile text must not be able to nest them without end.
constexpr int kDeepestNesting = 200;

Json FromDocument(const Document& document) {
    if (document.is_object()) {
        Json::Object members;
        for (const auto& [name, value] : document.items()) members.emplace_back(name, FromDocument(value));
        return members;
    }
    if (document.is_array()) {
        Json::Array items;
        for (const Document& item : document) items.push_back(FromDocument(item));
        return items;
    }
    if (document.is_string()) return document.get<std::string>();
    if (document.is_boolean()) return document.get<bool>();
    if (document.is_null()) return {};
    const bool beyondInt64 = document.is_number_unsigned() && document.get<std::int64_t>() < 0;
    if (document.is_number_float() || beyondInt64) return document.get<double>();
    return document.get<std::int64_t>();
}

Document ToDocument(const Json& json) {
    if (json.IsObject()) {
        Document object = Document::object();
        for (const auto& [name, value] : json.Members()) object[name] = ToDocument(value);
        return object;
    }
    if (json.IsArray()) {
        Document array = Document::array();
        for (const Json& item : json.Items()) array.push_back(ToDocument(item));
        return array;
    }
    if (json.IsString()) return json.AsString();
    if (json.IsBool()) return json.AsBool();
    if (json.IsInteger()) return json.AsLong();
    if (json.IsNumber()) return json.AsDouble();
    return nullptr;
}

auto FindMember(auto& members, std::string_view name) { return std::ranges::find(members, name, &Json::Member::first); }

}  // namespace

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    const auto refuseDeepNesting = [](int depth, Document::parse_event_t, Document&) {
        if (depth > kDeepestNesting) throw std::length_error("the JSON text is nested too deeply");
        return true;
    };
    try {
        return FromDocument(Document::parse(text, refuseDeepNesting));
    } catch (const std::exception& failure) {
        if (error) *error = failure.what();
        return std::nullopt;
    }
}

std::string Json::Dump() const { return ToDocument(*this).dump(-1, ' ', false, Document::error_handler_t::replace); }

bool Json::AsBool(bool fallback) const { return IsBool() ? std::get<bool>(value_) : fallback; }

int Json::AsInt(int fallback) const { return SaturateToInt(AsDouble(fallback)); }

std::int64_t Json::AsLong(std::int64_t fallback) const {
    if (IsInteger()) return std::get<std::int64_t>(value_);
    return IsNumber() ? SaturateToInt<std::int64_t>(std::get<double>(value_)) : fallback;
}

float Json::AsFloat(float fallback) const { return static_cast<float>(AsDouble(fallback)); }

double Json::AsDouble(double fallback) const {
    if (IsInteger()) return static_cast<double>(std::get<std::int64_t>(value_));
    return IsNumber() ? std::get<double>(value_) : fallback;
}

std::string Json::AsString(std::string_view fallback) const {
    return IsString() ? std::get<std::string>(value_) : std::string(fallback);
}

const Json::Array& Json::Items() const {
    static const Array kNone;
    return IsArray() ? std::get<Array>(value_) : kNone;
}

const Json::Object& Json::Members() const {
    static const Object kNone;
    return IsObject() ? std::get<Object>(value_) : kNone;
}

bool Json::Has(std::string_view name) const { return FindMember(Members(), name) != Members().end(); }

const Json& Json::operator[](std::string_view name) const {
    static const Json kNull;
    const auto member = FindMember(Members(), name);
    return member != Members().end() ? member->second : kNull;
}

Json& Json::Set(std::string_view name, Json value) {
    Object& members = IsObject() ? std::get<Object>(value_) : value_.emplace<Object>();
    if (const auto member = FindMember(members, name); member != members.end()) {
        member->second = std::move(value);
    } else {
        members.emplace_back(name, std::move(value));
    }
    return *this;
}

Json& Json::Add(Json value) {
    (IsArray() ? std::get<Array>(value_) : value_.emplace<Array>()).push_back(std::move(value));
    return *this;
}

bool Json::operator==(const Json& other) const { return value_ == other.value_; }

}  // namespace mall
