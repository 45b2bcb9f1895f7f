/*
 * Checks how a request target is split into a path and decoded parameters, and which targets are
 * refused as a whole.
 */
#include "gameserver/api/UrlTarget.h"

#include <gtest/gtest.h>

namespace hokm::server {
namespace {

TEST(UrlTargetTest, DecodesPathAndRepeatedOrListedParameters) {
    // Escapes are decoded before the list is split, so %2C separates items like a plain comma, and
    // the empty item in "c,,d" is dropped.
    const auto target = UrlTarget::Parse("/v2/user?ids=a%2Cb&ids=c,,d&usernames=%DA%A9%D8%A7+x&flag");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Path(), "/v2/user");
    EXPECT_EQ(target->List("ids"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(target->Param("usernames"), "کا x");
    EXPECT_EQ(target->Param("flag"), "");
    EXPECT_FALSE(target->Param("missing"));
}

TEST(UrlTargetTest, RefusesBadEscapesAndTextThatIsNotUtf8) {
    // After the broken escapes come bytes that are not valid UTF-8: a stray FF, an overlong slash,
    // a surrogate, a cut-off sequence and a value above U+10FFFF. The last case has its bad byte
    // in the path.
    for (const char* bad : {"/v2/user?ids=%", "/v2/user?ids=%4", "/v2/user?ids=%zz", "/v2/user?ids=%FF",
                            "/v2/user?ids=%C0%AF", "/v2/user?ids=%ED%A0%80", "/v2/user?ids=%E2%82",
                            "/v2/user?ids=%F4%90%80%80", "/v2%FF/user"})
        EXPECT_FALSE(UrlTarget::Parse(bad)) << bad;
    EXPECT_TRUE(UrlTarget::Parse("/v2/user?ids=%F0%9F%83%8F"));  // a four-byte character
}

}  // namespace
}  // namespace hokm::server
