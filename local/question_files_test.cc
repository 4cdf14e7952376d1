/*
 * Lists question files from a directory that starts empty and then holds names written out of
 * order.
 */
#include "local/question_files.h"

#include <gtest/gtest.h>

#include "platform/testing/test_dir.h"

namespace {

TEST(QuestionFiles, SortedByName) {
  TestDir dir;
  EXPECT_TRUE(sorted_question_files().empty());
  for (const char* name : {"ZEBRA.QUE", "APPLE.QUE", "MANGO.QUE", "NOTES.TXT", "B.QUE"}) {
    dir.write(name, "x");
  }
  std::string listed;
  for (const NameSlot& name : sorted_question_files()) listed += name.text() + "|";
  // text() keeps the blanks that pad each name to 12 characters.
  EXPECT_EQ(listed, "APPLE.QUE   |B.QUE       |MANGO.QUE   |ZEBRA.QUE   |");
}

}  // namespace
