// Host streams made from bytes read back whole, from their start.
#include <gtest/gtest.h>

#include <string>

#include "cliunits/cliunits_test.h"
#include "component/host_stream.h"

namespace {

TEST_F(CliUnitsTest, AStreamHoldingBytesReadsBackWhole) {
  for (const std::string& bytes :
       {std::string(), std::string("<< >> setkalderparams"),
        std::string(4096, 'x'), std::string(10000, '\0')}) {
    pdfcli::ContainerRef stream = pdfcli::NewStreamHolding(host, bytes);
    EXPECT_EQ(pdfcli::ReadStream(host, stream.get()), bytes);
    EXPECT_EQ(pdfcli::ReadStream(host, stream.get()), bytes);
  }
}

// A stream for a reader that reads it once gives its bytes up as they are
// read: whole the first time, an error the second (beyond its last block).
TEST_F(CliUnitsTest, AStreamReadOnceReadsBackWholeOnce) {
  const std::string bytes(300000, 'x');
  pdfcli::ContainerRef stream = pdfcli::NewStreamReadOnce(host, bytes);
  EXPECT_EQ(pdfcli::ReadStream(host, stream.get()), bytes);
  EXPECT_THROW(pdfcli::ReadStream(host, stream.get()), pdfcli::HostFailure);
}

TEST_F(CliUnitsTest, AFailingReadIsAHostFailure) {
  pdfcli::ContainerRef stream = pdfcli::NewStreamHolding(host, "abc");
  pdfhost::FailNthStreamOp(pdfhost::StreamOp::Read, 1);
  EXPECT_THROW(pdfcli::ReadStream(host, stream.get()), pdfcli::HostFailure);
  pdfhost::FailNthStreamOp(pdfhost::StreamOp::Read, 0);
}

}  // namespace
