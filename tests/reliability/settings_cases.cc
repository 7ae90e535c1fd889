/*
 * Supplies the sweep cases for the settings interface: a table of named factories, each making a
 * fresh case that exercises one procedure. A case builds its inputs in Prepare, makes the one call
 * in Call, turns the answer into something comparable in Freeze, judges side effects in CheckAfter
 * and gives its references back in Release. Two bases split the work: one for procedures that
 * return a new container, one for procedures called on an existing object. Results travel in the
 * Outcome, while inputs and snapshots stay in the case, so Release has to come last.
 */
#include "reliability/settings_cases.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "pdfsettings/host.h"
#include "pdfsettings/host_procedures.h"
#include "reliability/host_handles.h"
#include "pdfsettings/standard_texts.h"
#include "support/temp_folder.h"

namespace reliability {
namespace {

using PDFSettingsImpl::StandardSchemaText;

const std::string kPressFile =
    std::string(PDFSETTINGS_SOURCE_DIR) + "/examples/press-quality.joboptions";
const char kOldTarget[] = "old bytes of the target\r\n";
const char kChange[] = "<CompatibilityLevel 1.5 ColorImageResolution 150>";

// The marker keeps a null stream apart from an empty one when texts are compared. Hold and Drop
// balance, so the caller's references are unchanged.
std::string StreamText(KOBStream stream) {
  if (stream == nullptr) return "<no stream>";
  Hold(stream);
  std::string text = pdfhost::StreamContents(stream);
  Drop(stream);
  return text;
}

std::string CoreErrorMessage(int which) {
  KOBError error = Host().errors.GetCoreError(which);
  std::string message = error != nullptr ? MessageOf(error) : "";
  DropError(error);
  return message;
}

// A case whose procedure returns a new settings container: frozen as a copy
// of the settings and the object's text.
class ConstructingCase : public SweepCase {
 public:
  // Replaces the returned container by a copy of its settings plus its text. The container is
  // dropped last because both are read through it. On failure the object stays null and the text
  // is not touched.
  void Freeze(Outcome& outcome) override {
    KOBContainer settings = outcome.object;
    outcome.object = nullptr;
    if (settings == nullptr) return;
    const pdfhost::SettingsInterfaceProcs procs;
    outcome.object = CloneOf(procs.GetSettings(settings));
    outcome.text = StreamText(procs.GetJobOptionsData(settings));
    Drop(settings);
  }
};

class NewFromStreamCase : public ConstructingCase {
 public:
  // The stream is made here so that Call contains nothing but the procedure under test.
  void Prepare() override {
    stream_ = pdfhost::NewMemoryStream(FileBytes(kPressFile));
  }
  Outcome Call() override {
    Outcome outcome;
    outcome.object = procs_.NewFromStream(stream_, StandardSchemaText);
    outcome.failed = outcome.object == nullptr;
    return outcome;
  }
  void Release() override { Drop(stream_); }

 private:
  // Filled when the case is constructed, so a case can be made only once the component has
  // registered its procedures.
  pdfhost::SettingsInterfaceProcs procs_;
  KOBStream stream_ = nullptr;
};

class NewFromFileCase : public ConstructingCase {
 public:
  void Prepare() override { path_ = PathBuffer(kPressFile); }
  Outcome Call() override {
    Outcome outcome;
    outcome.object = procs_.NewFromFile(path_, StandardSchemaText);
    outcome.failed = outcome.object == nullptr;
    return outcome;
  }
  void Release() override { DropBuffer(path_); }

 private:
  pdfhost::SettingsInterfaceProcs procs_;
  KOBSharedBuffer path_ = nullptr;
};

class NewFromDictCase : public ConstructingCase {
 public:
  // The snapshot is a deep copy; a second reference to dict_ would change along with it and hide a
  // modification.
  void Prepare() override {
    dict_ = FromText(PDFSettingsImpl::StandardDefaultsText);
    snapshot_ = CloneOf(dict_);
  }
  Outcome Call() override {
    Outcome outcome;
    outcome.object = procs_.NewFromDict(dict_, StandardSchemaText);
    outcome.failed = outcome.object == nullptr;
    return outcome;
  }
  // Checked after success and failure alike: the procedure may not alter its argument in either
  // case.
  void CheckAfter(const Outcome&, const Outcome&) override {
    EXPECT_TRUE(Equal(dict_, snapshot_)) << "the dictionary passed in changed";
  }
  void Release() override {
    Drop(snapshot_);
    Drop(dict_);
  }

 private:
  pdfhost::SettingsInterfaceProcs procs_;
  POSObject dict_ = nullptr;
  POSObject snapshot_ = nullptr;
};

// A case on a settings object made before the fault window, whose settings
// must be as they were after a failure (and as after the fault-free call
// after a success).
class ObjectCase : public SweepCase {
 public:
  void Prepare() override {
    settings_ = MakeObject();
    ASSERT_NE(settings_, nullptr);
  }
  // May run repeatedly: the earlier copy is given back first, and on the first run before_ is
  // null, which Drop ignores.
  void Snapshot() override {
    Drop(before_);
    before_ = CloneOf(procs_.GetSettings(settings_));
  }
  // Copies the settings as the call left them, so that later changes to the object cannot alter
  // the recorded outcome.
  void Freeze(Outcome& outcome) override {
    SweepCase::Freeze(outcome);
    outcome.settingsAfter = CloneOf(procs_.GetSettings(settings_));
  }
  // A failed call is held to before_, a successful one to the fault-free result. Equal answers
  // false for null, so a failed call can pass only if Snapshot ran before it.
  void CheckAfter(const Outcome& got, const Outcome& faultFree) override {
    EXPECT_TRUE(Equal(got.settingsAfter,
                      got.failed ? before_ : faultFree.settingsAfter))
        << "the object's settings are not as they must be";
  }
  void Release() override {
    Drop(before_);
    Drop(settings_);
  }

 protected:
  // Returns an owned reference, which Release gives back, or null on failure, which Prepare
  // asserts against. Overrides must keep to this.
  virtual KOBContainer MakeObject() {
    KOBSharedBuffer path = PathBuffer(kPressFile);
    KOBContainer settings = procs_.NewFromFile(path, StandardSchemaText);
    DropBuffer(path);
    return settings;
  }

  pdfhost::SettingsInterfaceProcs procs_;
  KOBContainer settings_ = nullptr;
  POSObject before_ = nullptr;
};

class GetJobOptionsDataCase : public ObjectCase {
 public:
  // Streams have no IsEqual: their texts are compared.
  bool SameResult(const Outcome& a, const Outcome& b) const override {
    return a.text == b.text;
  }
  Outcome Call() override {
    Outcome outcome;
    outcome.unowned = procs_.GetJobOptionsData(settings_);
    outcome.failed = outcome.unowned == nullptr;
    return outcome;
  }
  // Call does not set object, so the base step has to run before the text is read from it.
  void Freeze(Outcome& outcome) override {
    ObjectCase::Freeze(outcome);
    if (outcome.object != nullptr) {
      outcome.text = pdfhost::StreamContents(outcome.object);
    }
  }
};

class GetSettingsCase : public ObjectCase {
 public:
  Outcome Call() override {
    Outcome outcome;
    outcome.unowned = procs_.GetSettings(settings_);
    outcome.failed = outcome.unowned == nullptr;
    return outcome;
  }
  void CheckAfter(const Outcome& got, const Outcome& faultFree) override {
    ObjectCase::CheckAfter(got, faultFree);
    if (!got.failed) {
      // Compares pointers, not contents: an equal copy would fail, since callers must get the
      // object's own dictionary.
      EXPECT_EQ(got.unowned, procs_.GetSettings(settings_))
          << "GetSettings answered another dictionary than the object's own";
    }
  }
};

class SetSettingsCase : public ObjectCase {
 public:
  // The base goes first to make the object; the change and its copy come from host text, not
  // through the component.
  void Prepare() override {
    ObjectCase::Prepare();
    change_ = FromText(kChange);
    changeSnapshot_ = CloneOf(change_);
  }
  Outcome Call() override {
    Outcome outcome;
    outcome.unowned = procs_.SetSettings(settings_, change_);
    outcome.failed = outcome.unowned == nullptr;
    return outcome;
  }
  void CheckAfter(const Outcome& got, const Outcome& faultFree) override {
    ObjectCase::CheckAfter(got, faultFree);
    EXPECT_TRUE(Equal(change_, changeSnapshot_))
        << "the dictionary passed in changed";
  }
  void Release() override {
    Drop(changeSnapshot_);
    Drop(change_);
    ObjectCase::Release();
  }

 private:
  POSObject change_ = nullptr;
  POSObject changeSnapshot_ = nullptr;
};

class IsPDFSettingsValidCase : public ObjectCase {
 public:
  Outcome Call() override {
    Outcome outcome;
    outcome.unowned = procs_.IsPDFSettingsValid(settings_);
    outcome.failed = outcome.unowned == nullptr;
    return outcome;
  }
};

// Relies on the inherited MakeObject: an object read from a file has a time stamp to compare with,
// and so answers 0 without a fault.
class IsDirtyCase : public ObjectCase {
 public:
  Outcome Call() override {
    Outcome outcome;
    const uint8_t dirty = procs_.IsDirty(settings_);
    outcome.text = dirty != 0 ? "dirty" : "clean";
    // The file has not changed: true is the failure value.
    outcome.failed = dirty != 0;
    return outcome;
  }
};

// Write of an object read from a stream (so not yet bound to a file) over
// an existing target.
class WriteCase : public ObjectCase {
 public:
  // target_ is built from the member folder_ because the parameter has been moved from by then.
  // This needs folder_ to stay declared before target_.
  explicit WriteCase(std::string folder)
      : folder_(std::move(folder)), target_(folder_ + "/target.joboptions") {}

  // Puts the old bytes back each time, since an earlier successful run has replaced them.
  void Prepare() override {
    WriteWholeFile(target_, kOldTarget);
    ObjectCase::Prepare();
    path_ = PathBuffer(target_);
  }
  // Here null means success, the reverse of the procedures that return an object.
  Outcome Call() override {
    Outcome outcome;
    outcome.error = procs_.Write(settings_, path_);
    outcome.failed = outcome.error != nullptr;
    return outcome;
  }
  // The text has two meanings: the error's message after a failure, the target's contents after a
  // success. CheckAfter therefore uses the fault-free text as the whole new file.
  void Freeze(Outcome& outcome) override {
    ObjectCase::Freeze(outcome);
    outcome.text =
        outcome.failed ? MessageOf(outcome.error) : ReadWholeFile(target_);
  }
  void Snapshot() override {
    ObjectCase::Snapshot();
    // Taken before the call because a successful Write binds the object to the target and changes
    // this answer.
    dirtyBefore_ = procs_.IsDirty(settings_);
  }
  // "Write Failed" comes after a report; so does core error 0, which
  // stands in when not even that error object can be made. The object's
  // own write failures come without one.
  bool FailureIsReported(const Outcome& got) const override {
    return got.text == "Write Failed" || got.text == CoreErrorMessage(0);
  }
  void CheckAfter(const Outcome& got, const Outcome& faultFree) override {
    ObjectCase::CheckAfter(got, faultFree);
    const std::string now = ReadWholeFile(target_);
    EXPECT_TRUE(now == kOldTarget || now == faultFree.text)
        << "the target holds neither its old bytes nor the whole new text";
    // Compares the folder's complete listing, so nothing else may be kept in the folder given to
    // this case.
    EXPECT_EQ(NamesIn(folder_), std::set<std::string>{"target.joboptions"})
        << "a temporary file was left";
    // Bound to the target when the write succeeded, as before otherwise:
    // a failure after the file was replaced (its time stamp could not be
    // taken) leaves the object's stamp as it was, so the replaced file is
    // then seen as changed.
    const uint8_t dirty = procs_.IsDirty(settings_);
    // Three outcomes: success must answer 0, failure with the old bytes must answer as before, and
    // failure with the new text already in place is not judged here.
    if (!got.failed) {
      EXPECT_EQ(dirty, 0);
    } else if (now == kOldTarget) {
      EXPECT_EQ(dirty, dirtyBefore_);
    }
    if (got.failed) {
      EXPECT_FALSE(IsWrongCause(got.text)) << "Write answered " << got.text;
    }
  }
  void Release() override {
    DropBuffer(path_);
    ObjectCase::Release();
  }

 protected:
  KOBContainer MakeObject() override {
    KOBStream stream = pdfhost::NewMemoryStream(FileBytes(kPressFile));
    KOBContainer settings = procs_.NewFromStream(stream, StandardSchemaText);
    Drop(stream);
    return settings;
  }

 private:
  std::string folder_;
  std::string target_;
  KOBSharedBuffer path_ = nullptr;
  uint8_t dirtyBefore_ = 1;
};

// Arguments are captured by value, so a factory outlives the caller's folder string and can be run
// many times, each run giving a new case.
template <typename Case, typename... Args>
CaseFactory Factory(Args... args) {
  return [=] { return std::unique_ptr<SweepCase>(new Case(args...)); };
}

}  // namespace

// Every Write case made from one table uses the same target file, so two of them must not be in
// progress at once.
std::vector<NamedCase> SettingsInterfaceCases(const std::string& folder) {
  return {
      {"NewFromStream", Factory<NewFromStreamCase>()},
      {"NewFromFile", Factory<NewFromFileCase>()},
      {"NewFromDict", Factory<NewFromDictCase>()},
      {"GetJobOptionsData", Factory<GetJobOptionsDataCase>()},
      {"GetSettings", Factory<GetSettingsCase>()},
      {"SetSettings", Factory<SetSettingsCase>()},
      {"IsPDFSettingsValid", Factory<IsPDFSettingsValidCase>()},
      {"IsDirty", Factory<IsDirtyCase>()},
      {"Write", Factory<WriteCase>(folder)},
  };
}

}  // namespace reliability
