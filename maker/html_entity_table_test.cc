#include "maker/html_entity_table.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// find_html_entity is a binary search: it finds every name only while the
// table is sorted in byte order with no name twice.
TEST(HtmlEntityTable, SortedWithNoNameTwice) {
  const std::span<const HtmlEntity> entities = html_entities();
  ASSERT_EQ(entities.size(), 2125u);
  for (size_t i = 1; i < entities.size(); ++i) {
    EXPECT_LT(entities[i - 1].name, entities[i].name) << "at " << i;
  }
}

TEST(HtmlEntityTable, EveryNameFoundAsItself) {
  for (const HtmlEntity& entity : html_entities()) {
    ASSERT_FALSE(entity.name.empty());
    EXPECT_NE(entity.code_points[0], 0u) << entity.name;
    EXPECT_EQ(find_html_entity(entity.name), &entity) << entity.name;
  }
  // Before the first, after the last, between neighbours, and with the ";".
  for (const char* missing : {"", "A", "AEli", "zwnjx", "emsp1", "Eacut", "amp;"}) {
    EXPECT_EQ(find_html_entity(missing), nullptr) << missing;
  }
}

}  // namespace
