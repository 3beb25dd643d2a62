#include "shell/base/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Random, ValueIsTheNewStateOver2To24) {
    Random r;
    for (int i = 0; i < 1000; ++i) {
        float v = r.random();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        ASSERT_EQ(v, static_cast<float>(r.state()) / 16777216.0f);
    }
}

TEST(Random, VisitsEveryStateOnce) {
    Random r;
    r.setState(0);
    std::vector<bool> seen(1 << 24);
    for (int i = 0; i < (1 << 24); ++i) {
        r.random();
        ASSERT_FALSE(seen[r.state()]) << "state repeats after " << i << " steps";
        seen[r.state()] = true;
    }
    EXPECT_EQ(r.state(), 0u);
}

TEST(Random, ReseedReplacesUpperBitsAndKeepsLowerEight) {
    Random r;
    r.setState(0xABCDEF);
    // 1.0 is 0x3FF0000000000000: the two top words fold to 0x3FF0.
    r.randomize(1.0);
    EXPECT_EQ(r.state(), 0x3FF0EFu);
    // 43200.5 is 0x40E5181000000000: 0x40E5 ^ 0x1810 = 0x58F5.
    r.randomize(43200.5);
    EXPECT_EQ(r.state(), 0x58F5EFu);
}

TEST(Random, DrawsAfterReseedingWithTheSameSeedDiffer) {
    Random r;
    r.randomize(36000.25);
    float first = r.random();
    r.randomize(36000.25);
    float second = r.random();
    EXPECT_NE(first, second);
}

TEST(Random, ReseedWithTheSeedOfTheReseedBeforeLeavesTheStateAlone) {
    Random r;
    r.setState(0xABCDEF);
    r.randomize(1.0);
    r.random();
    std::uint32_t drawn = r.state();
    r.randomize(1.0);
    EXPECT_EQ(r.state(), drawn);
    // 1.0000000001 differs only below the two top words: the same 16 bits.
    r.randomize(1.0000000001);
    EXPECT_EQ(r.state(), drawn);
    r.randomize(43200.5);
    EXPECT_EQ(r.state(), 0x58F500u | (drawn & 0xFF));
    // A new state starts afresh, so a known state and seed give a known run.
    r.setState(0x123456);
    r.randomize(43200.5);
    EXPECT_EQ(r.state(), 0x58F556u);
}

TEST(Random, AStartFromEntropyIsKeptByTheFirstReseed) {
    // Two copies started from different states and reseeded in one tick keep
    // their states whole; the reseeds of the next tick keep the lower 8 bits.
    Random a;
    Random b;
    a.startFrom(0x123456);
    b.startFrom(0xABCD56);
    a.randomize(43200.5);
    b.randomize(43200.5);
    EXPECT_EQ(a.state(), 0x123456u);
    EXPECT_EQ(b.state(), 0xABCD56u);
    EXPECT_NE(a.random(), b.random());
    std::uint32_t drawn = a.state();
    a.randomize(43200.5);
    EXPECT_EQ(a.state(), drawn) << "the same tick";
    a.randomize(1.0);
    EXPECT_EQ(a.state(), 0x3FF000u | (drawn & 0xFF));
    // A state set afresh is reseeded as ever.
    a.setState(0x123456);
    a.randomize(43200.5);
    EXPECT_EQ(a.state(), 0x58F556u);
}

TEST(Random, ReseedsWithinOneTickLeaveTheWholePeriodToTheDraws) {
    // A reseed before every draw, as the program does many times a tick: the
    // draws must not fall back into the 256 states that follow one reseed.
    Random r;
    std::vector<bool> seen(1 << 24);
    for (int i = 0; i < 100000; ++i) {
        r.randomize(36000.25);
        r.random();
        ASSERT_FALSE(seen[r.state()]) << "state repeats after " << i << " draws";
        seen[r.state()] = true;
    }
}

TEST(Random, SameStateGivesSameSequence) {
    Random a, b;
    a.setState(0x123456);
    b.setState(0x123456);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.random(), b.random());
}

}  // namespace
