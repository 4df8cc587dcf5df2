// Addresses built from configuration: every query value and path segment is encoded, so no value can
// add a parameter, end the query or change where the address leads.
#include <gtest/gtest.h>

#include "engine/platform/Url.h"

namespace yc {
namespace {

TEST(Url, ValuesAreEncodedAndKeysStayApart) {
    struct Case {
        const char* value;
        const char* encoded;
    } cases[] = {
        {"com.yewcrest.archery", "com.yewcrest.archery"},
        {"Yew Crest", "Yew+Crest"},
        {"a&b=c#d?e/f", "a%26b%3Dc%23d%3Fe%2Ff"},
        {"p_4:Maker", "p_4%3AMaker"},
        {"100%", "100%25"},
        {"Zoë", "Zo%C3%AB"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Url::EncodeQueryValue(c.value), c.encoded);
        EXPECT_EQ(Url::Build("https://host", "/p", {{"id", c.value}}), std::string("https://host/p?id=") + c.encoded);
    }
    EXPECT_EQ(Url::Encode("a b"), "a%20b") << "outside a query a space is %20";
    EXPECT_EQ(Url::Build("https://host", "/s", {{"i", "x"}, {"k", "y z"}}), "https://host/s?i=x&k=y+z");
    EXPECT_EQ(Url::Build("market://details", ""), "market://details");
}

}  // namespace
}  // namespace yc
