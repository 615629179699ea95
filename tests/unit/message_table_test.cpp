#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/messages.h"

namespace {

// The checks that go over every message (the message window fits each one) see only what
// msg::kAll lists, so every Message the header declares must be in it, once.
TEST(MessageTable, ListsEveryDeclaredMessageOnce) {
    std::ifstream header(QUORVANTILE_MESSAGES_H);
    ASSERT_TRUE(header.is_open()) << QUORVANTILE_MESSAGES_H;
    std::stringstream source;
    source << header.rdbuf();
    const std::string text = source.str();
    const std::regex declaration(R"(inline\s+constexpr\s+Message\s+(k\w+))");
    std::set<std::string> declared;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
         it != std::sregex_iterator(); ++it) {
        declared.insert((*it)[1].str());
    }
    const std::set<const Message*> listed(std::begin(msg::kAll), std::end(msg::kAll));
    EXPECT_EQ(listed.size(), std::size(msg::kAll)) << "a message is listed twice in msg::kAll";
    EXPECT_EQ(listed.size(), declared.size())
        << "msg::kAll must list every Message that messages.h declares";
}

}  // namespace
