// The terminate list: its order from the head, and how the bootstrap starts
// it and takes back a start that failed.
#include "binding/terminate_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "binding/exports.h"
#include "binding/method_cache_terminate.h"
#include "support/host_test.h"

namespace {

using KOB_T_NMT::LazyTerminate;
using KOB_T_NMT::TerminateList;

class TerminateListTest : public HostTest {};

TEST_F(TerminateListTest, RunsFromPOSValidatorToSimpleStream) {
  std::vector<std::string> order;
  // Walks the list from its head. typeid on the dereferenced pointer gives the type of the actual
  // object, because LazyTerminate is polymorphic.
  for (LazyTerminate* object = TerminateList().First(); object != nullptr;
       object = object->Next()) {
    order.push_back(typeid(*object).name());
  }
  const std::vector<std::string> expected = {
      typeid(KOB_T_NMT::CPOSValidatorTerminate).name(),
      typeid(KOB_T_NMT::CPOSObjectTerminate).name(),
      typeid(KOB_T_NMT::CKOBPositionableStreamTerminate).name(),
      typeid(KOB_T_NMT::CKOBRewindableStreamTerminate).name(),
      typeid(KOB_T_NMT::CKOBSimpleStreamTerminate).name()};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(TerminateList().Count(), 5u);
}

// How a probe answers Initialize: true, false, or by throwing.
enum class Start { Succeed, Fail, Throw };

// A terminate-list object of the test's own that writes what happens to it
// into a shared log. Made in a test, it links in at the head.
class Probe final : public LazyTerminate {
 public:
  // The log is borrowed and shared between probes, so it must outlive them; the tests declare it
  // first.
  Probe(std::string name, Start start, std::vector<std::string>* log)
      : name_(std::move(name)), start_(start), log_(log) {}

  bool Initialize() override {
    log_->push_back("Initialize " + name_);
    if (start_ == Start::Throw) throw std::runtime_error("no start");
    return start_ == Start::Succeed;
  }
  void Terminate() override { log_->push_back("Terminate " + name_); }
  void Abandon() noexcept override { log_->push_back("Abandon " + name_); }

 private:
  std::string name_;
  Start start_;
  std::vector<std::string>* log_;
};

// The probe made last is at the head, so "newer" comes first in both directions: terminating does
// not reverse the order of starting.
TEST_F(TerminateListTest, ObjectsStartFromTheHeadAndTerminateFromTheHead) {
  std::vector<std::string> log;
  Probe older("older", Start::Succeed, &log);
  Probe newer("newer", Start::Succeed, &log);
  EXPECT_EQ(TerminateList().First(), &newer);

  ASSERT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 1);
  PDFSettingsTerminate();
  EXPECT_EQ(log,
            (std::vector<std::string>{"Initialize newer", "Initialize older",
                                      "Terminate newer", "Terminate older"}));
}

TEST_F(TerminateListTest, FailedStartTerminatesOnlyTheObjectsBeforeIt) {
  // A start that returns false and one that throws must be taken back in the same way.
  for (Start failure : {Start::Fail, Start::Throw}) {
    std::vector<std::string> log;
    {
      // Declared in reverse, because each new object goes in at the head: the list reads first,
      // failing, last.
      Probe last("last", Start::Succeed, &log);
      Probe failing("failing", failure, &log);
      Probe first("first", Start::Succeed, &log);

      EXPECT_EQ(PDFSettingsInitialize(pdfhost::Lookup()), 0);
      // Only the object that had started is terminated. The failing one is not, and the one behind
      // it is never started.
      EXPECT_EQ(log, (std::vector<std::string>{"Initialize first",
                                               "Initialize failing",
                                               "Terminate first"}));
      log.clear();
      // The matching terminate is still due after the failure. The log was cleared, so the three
      // entries counted next come from this call alone.
      PDFSettingsTerminate();
      EXPECT_EQ(log.size(), 3u);
    }
    // The probes went out of scope and unlinked themselves, which leaves the five objects of the
    // component.
    EXPECT_EQ(TerminateList().Count(), 5u);
  }
}

TEST_F(TerminateListTest, DestroyedObjectLeavesTheList) {
  std::vector<std::string> log;
  LazyTerminate* const head = TerminateList().First();
  // Held in optionals so that each can be destroyed at a chosen moment, here the older one first,
  // which takes an object out from behind the head.
  std::optional<Probe> older(std::in_place, "older", Start::Succeed, &log);
  std::optional<Probe> newer(std::in_place, "newer", Start::Succeed, &log);
  EXPECT_EQ(TerminateList().First(), &*newer);
  EXPECT_EQ(newer->Next(), &*older);

  older.reset();
  // The neighbours are joined over the gap: the newer probe now points to the former head.
  EXPECT_EQ(newer->Next(), head);
  EXPECT_EQ(TerminateList().Count(), 6u);
  newer.reset();
  EXPECT_EQ(TerminateList().First(), head);
  EXPECT_EQ(TerminateList().Count(), 5u);
  // Unlinking is all that destruction does here; it neither terminates nor abandons the object.
  EXPECT_TRUE(log.empty());
}

}  // namespace
