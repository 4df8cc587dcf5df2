#pragma once
// Building web and store addresses from configuration. Every query value and path segment is
// percent-encoded, so a name with spaces, '&', '#' or '/' stays one value and can never add a
// parameter or change where the address leads.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace yc {

class Url {
public:
    using Query = std::initializer_list<std::pair<std::string_view, std::string_view>>;

    // Letters, digits and "-._~" as they are; every other byte as %XX (upper-case hex).
    static std::string Encode(std::string_view value);
    // As Encode, but a space becomes '+', as query values of web forms are written.
    static std::string EncodeQueryValue(std::string_view value);
    // base (scheme and host, or a whole prefix such as "market://details"), then path as given, then
    // "?key=value&..." with every key and value encoded. An empty query adds no '?'.
    static std::string Build(std::string_view base, std::string_view path, Query query = {});
};

}  // namespace yc
