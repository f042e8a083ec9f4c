/*
 * Checks only that the test program builds, links with Qt and runs one assertion.
 */
#include <gtest/gtest.h>
#include <QString>

TEST(Smoke, BuildsAndRuns) { EXPECT_EQ(QString("a").size(), 1); }
