#include "engine/storage/JsonRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace engine {
namespace {

// Walks the text only to learn why it failed: nlohmann reports the reason to a SAX handler without
// throwing, while its non-throwing DOM parse only says that it failed.
class ErrorCatcher : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        // Drop nlohmann's "[json.exception.parse_error.101] " tag: the rest says where and why.
        const std::string_view what = ex.what();
        const auto tag = what.find("] ");
        error = std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
        return false;
    }
};

}  // namespace

JsonParseResult ParseJson(std::string_view text) {
    if (std::string why = CheckJsonLimits(text, kContentJsonLimits); !why.empty())
        return {nullptr, "refused: " + why};
    nlohmann::json value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) return {std::move(value), {}};
    ErrorCatcher catcher;
    nlohmann::json::sax_parse(text, &catcher);
    return {nullptr, catcher.error.empty() ? "not valid JSON" : "not valid JSON: " + catcher.error};
}

}  // namespace engine
