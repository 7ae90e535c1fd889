/*
 * Caches objects read from text, keyed by that text, along with the compiled schemas made from
 * them. An object enters through Keep, as a clone, or through KeepOwn, which takes the object
 * itself. CompiledWith shares one compiled form between callers with equal check lists. The
 * process-wide switch gates the lookups and Keep, but KeepOwn does not test it.
 */
#include "text_objects.h"

#include <map>
#include <new>

#include "object_model.h"
#include "pos_clone.h"
#include "pos_dict.h"
#include "pos_equal.h"
#include "pos_object.h"
#include "struct_validator_schema.h"

namespace pdfhost::internal {

class KeptText {
 public:
  explicit KeptText(POSObject object) : object_(ContainerAddRef(object)) {}
  KeptText(const KeptText&) = delete;
  KeptText& operator=(const KeptText&) = delete;
  ~KeptText() { ContainerRelease(object_); }

  POSObject object() const { return object_; }

  // Row order counts in the comparison: checks listed as (A, B) and later as (B, A) give two
  // compiled forms.
  std::shared_ptr<const Schema> With(const CheckRows& checks) {
    for (const auto& [rows, schema] : compiled_) {
      if (rows == checks) return schema;
    }
    const PosDict* dict = AsPosDict(object_);
    if (dict == nullptr) return nullptr;
    auto schema = std::make_shared<Schema>(*dict);
    // The checks are set before the schema is shared, because callers receive it as const.
    for (const auto& [name, check] : checks) schema->SetCheck(name, check);
    compiled_.emplace_back(checks, schema);
    return schema;
  }

 private:
  POSObject object_;  // one reference, never handed out
  std::vector<std::pair<CheckRows, std::shared_ptr<const Schema>>> compiled_;
};

namespace {

struct Kept {
  bool on = false;
  std::map<std::string, std::shared_ptr<KeptText>, std::less<>> texts;
};

Kept& kept() {
  // Never deleted, so no destructor releases containers at process exit.
  static Kept& kept = *new Kept;
  return kept;
}

}  // namespace

bool KeepingTexts() { return kept().on; }

void KeepTexts(bool keep) {
  kept().on = keep;
  if (!keep) Forget();
}

POSObject CloneOfKept(std::string_view text) {
  const POSObject object = KeptObject(text);
  return object != nullptr ? ClonePosValue(object) : nullptr;
}

void Keep(std::string_view text, POSObject object) {
  if (!kept().on) return;
  const POSObject copy = ClonePosValue(object);
  if (copy != nullptr) KeepOwn(text, copy);
}

POSObject KeptObject(std::string_view text) {
  if (!kept().on) return nullptr;
  const auto found = kept().texts.find(text);
  return found != kept().texts.end() ? found->second->object() : nullptr;
}

bool KeepOwn(std::string_view text, POSObject object) {
  std::shared_ptr<KeptText> held;
  try {
    held = std::make_shared<KeptText>(object);
  } catch (const std::bad_alloc&) {
    // The allocation failed before KeptText took a reference, so there is none to release.
    DiscardUnowned(object);
    return false;
  }
  try {
    // A text kept twice replaces its earlier entry, compiled forms included.
    kept().texts.insert_or_assign(std::string(text), std::move(held));
  } catch (const std::bad_alloc&) {
    return false;  // held gives the object back
  }
  return true;
}

std::shared_ptr<KeptText> KeptEqualTo(POSObject schema) {
  if (!kept().on) return nullptr;
  // Compares by value, entry by entry in text order; the first equal object wins.
  for (const auto& [text, held] : kept().texts) {
    if (PosValuesEqual(schema, held->object())) return held;
  }
  return nullptr;
}

std::shared_ptr<const Schema> CompiledWith(KeptText& text,
                                           const CheckRows& checks) {
  try {
    return text.With(checks);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void Forget() { kept().texts.clear(); }

}  // namespace pdfhost::internal
