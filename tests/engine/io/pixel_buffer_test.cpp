/*
 * Checks that the memory of a dropped pixel buffer is kept and reused for a request of similar
 * size, within bounds on what is kept. That store is shared by the whole process, so it is emptied
 * around each test.
 */
#include "engine/io/PixelBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using engine::PixelBuffer;

namespace {

class PixelBuffers : public ::testing::Test {
 protected:
  void SetUp() override { PixelBuffer::DropKept(); }
  void TearDown() override { PixelBuffer::DropKept(); }
  static constexpr size_t MB = size_t(1) << 20;
};

TEST_F(PixelBuffers, ADroppedBufferServesTheNextOfALikeSizeOnly) {
  const uint8_t* first;
  {
    PixelBuffer b = PixelBuffer::Take(16 * MB);
    first = b.Data();
    b.Data()[16 * MB - 1] = 7;  // all of it is there to write
  }
  EXPECT_EQ(PixelBuffer::KeptBytes(), 16 * MB);
  {
    PixelBuffer small = PixelBuffer::Take(4 * MB);
    EXPECT_NE(small.Data(), first) << "a small request does not hold on to a large block";
    EXPECT_EQ(small.Size(), 4 * MB);
  }
  // The kept 16 MB block serves 13 MB but was refused for 4 MB above; the buffer reports the size
  // asked for, not the block's.
  PixelBuffer again = PixelBuffer::Take(13 * MB);
  EXPECT_EQ(again.Data(), first) << "fits closely enough to serve";
  EXPECT_EQ(again.Size(), 13 * MB);
}

TEST_F(PixelBuffers, OnlyAFewBuffersAndBoundedBytesAreKept) {
  {
    std::vector<PixelBuffer> many;
    // Of the 15 MB dropped together, the 4 and 5 MB blocks stay, which makes 9.
    for (size_t mb : {1, 2, 3, 4, 5}) many.push_back(PixelBuffer::Take(mb * MB));
  }
  EXPECT_EQ(PixelBuffer::KeptBytes(), 9 * MB) << "the two largest are kept";
  { PixelBuffer huge = PixelBuffer::Take(PixelBuffer::KEPT_BYTES + 1); }
  EXPECT_EQ(PixelBuffer::KeptBytes(), 9 * MB) << "a buffer larger than the whole allowance goes";
  PixelBuffer moved = PixelBuffer::Take(5 * MB);
  PixelBuffer target = std::move(moved);
  EXPECT_FALSE(moved);
  EXPECT_EQ(target.Size(), 5 * MB);
}

}  // namespace
