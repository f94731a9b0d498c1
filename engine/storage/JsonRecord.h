#pragma once
#include <cfloat>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Plain data records read from and written to JSON, declared next to the struct:
//
//   struct LevelBounds { bool enabled = false; std::vector<int> Values; };
//   JSON_RECORD(LevelBounds, enabled, Values)
//
// Reading rules: field names match the member names exactly (case included); an absent field keeps
// the member's value (its default); unknown fields are ignored; a field of the wrong type, or a number
// out of the member's range, keeps the member's value and is reported. A list with any bad element
// keeps the whole member and reports every bad element. Ints must be JSON integers; floats and doubles
// take any number. The top level must be an object.
//
// Problems come back as a list of lines naming the path, e.g.
//   "LevelBounds.Values[2]: expected an integer, got string"
// and nothing is logged: the caller knows what the data is and decides how loud to be.
//
// Members may be bool, any integer type, float, double, std::string, std::vector of these, and
// other JSON_RECORD types. Use JSON_RECORD at namespace scope, in the struct's own namespace, so the
// generated FromJson and ToJson are found by argument-dependent lookup.

namespace engine {

using JsonProblems = std::vector<std::string>;

struct JsonParseResult {
    nlohmann::json value;  // null on failure
    std::string error;     // empty on success, else where and why the text is not JSON

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

// Parses text without throwing.
JsonParseResult ParseJson(std::string_view text);

namespace json_detail {

class ReadContext {
  public:
    ReadContext(std::string root, JsonProblems& problems) : path_(std::move(root)), problems_(problems) {}

    bool Mismatch(const char* expected, const nlohmann::json& got) {
        problems_.push_back(path_ + ": expected " + expected + ", got " + got.type_name());
        return false;
    }
    bool OutOfRange(const nlohmann::json& got, const char* type) {
        problems_.push_back(path_ + ": " + got.dump() + " is out of range for " + type);
        return false;
    }

    // Extends the path for the duration of one member or element.
    class Scope {
      public:
        Scope(ReadContext& ctx, std::string_view part) : ctx_(ctx), size_(ctx.path_.size()) {
            ctx.path_ += part;
        }
        ~Scope() { ctx_.path_.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReadContext& ctx_;
        std::size_t size_;
    };

  private:
    std::string path_;
    JsonProblems& problems_;
};

// The types JSON_RECORD was used on.
template <class T>
concept Record = requires(const nlohmann::json& j, T& t, ReadContext& ctx) {
    JsonRecordReadFields(j, t, ctx);
};

// Each ReadValue stores into out only when the value fits, and says whether it did.
inline bool ReadValue(const nlohmann::json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return ctx.Mismatch("a bool", j);
    out = j.get<bool>();
    return true;
}

template <std::integral T>
requires(!std::same_as<T, bool>) bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (!std::in_range<T>(v)) return ctx.OutOfRange(j, "this integer");
        out = static_cast<T>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (!std::in_range<T>(v)) return ctx.OutOfRange(j, "this integer");
        out = static_cast<T>(v);
        return true;
    }
    return ctx.Mismatch("an integer", j);
}

template <std::floating_point T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Mismatch("a number", j);
    const double v = j.get<double>();
    if (!std::isfinite(v) || (std::same_as<T, float> && std::fabs(v) > FLT_MAX))
        return ctx.OutOfRange(j, "a float");
    out = static_cast<T>(v);
    return true;
}

inline bool ReadValue(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Mismatch("a string", j);
    out = j.get_ref<const std::string&>();
    return true;
}

template <class T, class A>
bool ReadValue(const nlohmann::json& j, std::vector<T, A>& out, ReadContext& ctx) {
    if (!j.is_array()) return ctx.Mismatch("an array", j);
    std::vector<T, A> items;
    items.reserve(j.size());
    bool good = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, "[" + std::to_string(i) + "]");
        T item{};
        if (ReadValue(j[i], item, ctx))
            items.push_back(std::move(item));
        else
            good = false;
    }
    if (!good) return false;
    out = std::move(items);
    return true;
}

// A nested record is read in place: its own bad fields are reported and keep their values.
template <Record T>
bool ReadValue(const nlohmann::json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Mismatch("an object", j);
    JsonRecordReadFields(j, out, ctx);
    return true;
}

template <class T>
void ReadField(const nlohmann::json& object, const char* name, T& member, ReadContext& ctx) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    ReadContext::Scope scope(ctx, std::string(".") + name);
    ReadValue(*it, member, ctx);
}

template <Record T>
JsonProblems ReadRecord(const nlohmann::json& j, T& out, const char* typeName) {
    JsonProblems problems;
    ReadContext ctx(typeName, problems);
    ReadValue(j, out, ctx);
    return problems;
}

// Declared before the definitions so that a list of records finds the record overload.
inline nlohmann::json WriteValue(bool v);
template <std::integral T>
requires(!std::same_as<T, bool>) nlohmann::json WriteValue(T v);
inline nlohmann::json WriteValue(float v);
inline nlohmann::json WriteValue(double v);
inline nlohmann::json WriteValue(const std::string& v);
template <class T, class A>
nlohmann::json WriteValue(const std::vector<T, A>& v);
template <Record T>
nlohmann::json WriteValue(const T& v);

inline nlohmann::json WriteValue(bool v) {
    return v;
}

template <std::integral T>
requires(!std::same_as<T, bool>) nlohmann::json WriteValue(T v) {
    return v;
}

// The shortest text that reads back as the same float, so 0.1f is written 0.1 and not
// 0.10000000149011612. Non-finite values become null, as nlohmann writes them.
inline nlohmann::json WriteValue(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

inline nlohmann::json WriteValue(double v) {
    return v;
}

inline nlohmann::json WriteValue(const std::string& v) {
    return v;
}

template <class T, class A>
nlohmann::json WriteValue(const std::vector<T, A>& v) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : v) array.push_back(WriteValue(item));
    return array;
}

template <Record T>
nlohmann::json WriteValue(const T& v) {
    return ToJson(v);
}

}  // namespace json_detail

// Parses text and reads it into out; a parse failure is the only problem reported and leaves out as
// it was.
template <json_detail::Record T>
JsonProblems FromJsonText(std::string_view text, T& out) {
    JsonParseResult parsed = ParseJson(text);
    if (!parsed) return {parsed.error};
    return FromJson(parsed.value, out);
}

}  // namespace engine

// Calls m(x) for every further argument, up to 85 of them: each needs one rescan, and the nested
// EXPANDs give 1 + 4 + 16 + 64. More members fail to compile with "ENGINE_JSON_FOR_EACH_AGAIN was not
// declared".
#define ENGINE_JSON_PARENS ()
#define ENGINE_JSON_EXPAND(...) \
    ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(ENGINE_JSON_EXPAND3(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND3(...) \
    ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(ENGINE_JSON_EXPAND2(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND2(...) \
    ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(ENGINE_JSON_EXPAND1(__VA_ARGS__))))
#define ENGINE_JSON_EXPAND1(...) __VA_ARGS__
#define ENGINE_JSON_FOR_EACH(m, ...) __VA_OPT__(ENGINE_JSON_EXPAND(ENGINE_JSON_FOR_EACH_STEP(m, __VA_ARGS__)))
#define ENGINE_JSON_FOR_EACH_STEP(m, x, ...) \
    m(x) __VA_OPT__(ENGINE_JSON_FOR_EACH_AGAIN ENGINE_JSON_PARENS(m, __VA_ARGS__))
#define ENGINE_JSON_FOR_EACH_AGAIN() ENGINE_JSON_FOR_EACH_STEP

#define ENGINE_JSON_READ_FIELD(field) ::engine::json_detail::ReadField(j, #field, out.field, ctx);
#define ENGINE_JSON_WRITE_FIELD(field) j[#field] = ::engine::json_detail::WriteValue(in.field);

// Generates, for a struct and the members listed:
//   engine::JsonProblems FromJson(const nlohmann::json&, Type&)   (see the reading rules above)
//   nlohmann::json ToJson(const Type&)                             (every listed member)
#define JSON_RECORD(Type, ...)                                                                               \
    inline void JsonRecordReadFields([[maybe_unused]] const ::nlohmann::json& j, [[maybe_unused]] Type& out, \
                                     [[maybe_unused]] ::engine::json_detail::ReadContext& ctx) {             \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_READ_FIELD, __VA_ARGS__)                                            \
    }                                                                                                        \
    inline ::engine::JsonProblems FromJson(const ::nlohmann::json& j, Type& out) {                           \
        return ::engine::json_detail::ReadRecord(j, out, #Type);                                             \
    }                                                                                                        \
    inline ::nlohmann::json ToJson([[maybe_unused]] const Type& in) {                                        \
        ::nlohmann::json j = ::nlohmann::json::object();                                                     \
        ENGINE_JSON_FOR_EACH(ENGINE_JSON_WRITE_FIELD, __VA_ARGS__)                                           \
        return j;                                                                                            \
    }
