// PDFSettingsObject: one set of PDF conversion settings while the host works
// with it: the settings dictionary, a copy of the schema text they are
// validated against, and, once the object is tied to a file, that file's
// path and the last-write time stamp it had when the object read or last
// wrote it.
//
// The object is unbound (no path, no stamp) until a Write succeeds, which
// binds it to the path written; a PDFSettingsFile starts bound to its file.
// Nothing unbinds an object. Path and stamp are set together, the stamp
// being that of the path's file.
//
// IsDirty is true for an unbound object, and for a bound one whose file's
// time stamp differs from the stored one: the file on disk is not the one
// the object last read or wrote. Changes of the settings in memory do not
// make an object dirty.
//
// Write stores the settings as joboptions text. It never damages the file:
// the text replaces the file's content in one step (see file_helpers.h), and
// a text that the writer had to discard is not written at all. It throws
// nothing: failures come back as the returned error.
//
// Ownership: the object holds one reference to its settings dictionary
// (shared with whoever made it and with every GetSettings result, not a
// copy), its own copy of the schema text and its own time stamp; its memory
// comes from the broker. Objects are destroyed through a pointer to this
// class. Not copyable.
// Failure: the constructor raises std::bad_alloc ("bad allocation") when
// the schema copy cannot be made and leaves nothing behind. GetJobOptionsData
// raises the writer's errors, and the failure (no memory, a failed stream
// write or host call) that made the writer discard the text; for a value of
// no writable kind it gives the writer's near-empty text. IsDirty raises
// "FileMgmtUtil::GetTimeStamp Invalid searchHandle" (number 7) when the bound
// file is missing. Write returns:
// - "Error", number 2: the file cannot be opened or fully written, the
//   path is no regular file, its folder does not exist or cannot be
//   written;
// - "GetValue for POSObject is unknow type", number 7: a value of the
//   settings has no writable kind;
// - "PDFSettingsObject::Write", number 8: memory, a stream or another host
//   call failed, or the text did not read back whole;
// - any other CPDFSettingsError raised on the way, as it is;
// - the broker's out-of-memory error when the broker could not make the
//   error object of one of these (an empty result would mean success).
// After a failed Write the object's path and stamp are as they were, and
// the file holds either its old bytes or the whole new text, never a part:
// a failure before the new text takes the file's place (a value of no
// writable kind, opening or writing the temporary file, the rename) leaves
// the file as it was; one after it (syncing the folder, reading the new
// stamp) leaves the new text in place, so that IsDirty of an object bound
// to that path then answers true.
// Threads: one thread at a time: writing the text takes the "KalderData"
// entry out of the settings dictionary and puts it back.
#ifndef PDFSETTINGS_SETTINGS_PDF_SETTINGS_OBJECT_H
#define PDFSETTINGS_SETTINGS_PDF_SETTINGS_OBJECT_H

#include "binding/client_base.h"
#include "binding/errors.h"
#include "binding/memory_blocks.h"
#include "binding/positionable_stream.h"
#include "filemgmt/shared_unicode_string.h"
#include "joboptions/discard_reason.h"
#include "pos/pos_array.h"
#include "pos/pos_dict.h"

namespace PDFSettingsImpl {

class PDFSettingsObject : public KOB_T_NMT::CKOBClientBase {
 public:
  // Shares settings; copies schemaText with its terminator (null is taken
  // as the empty text).
  PDFSettingsObject(const KOB_T_NMT::CPOSDict& settings,
                    const char* schemaText);
  PDFSettingsObject(const PDFSettingsObject&) = delete;
  PDFSettingsObject& operator=(const PDFSettingsObject&) = delete;
  virtual ~PDFSettingsObject();

  virtual bool IsDirty();
  // Empty on success.
  virtual KOB_T_NMT::CKOBError Write(const SharedUnicodeString& path);

  // The object's own settings dictionary: changes made through it change
  // the object's settings, without validation.
  KOB_T_NMT::CPOSDict GetSettings() const { return settings_; }
  // A new memory stream holding the settings as joboptions text, at its
  // start.
  KOB_T_NMT::CKOBPositionableStream GetJobOptionsData();

  // Validation against the object's schema text (validate_settings.h): the
  // failures of settings; of the object's own settings; and SetSettings
  // (set_settings.h), which takes newSettings merged into a copy of the
  // current ones only when that copy is valid. None changes the file path,
  // the time stamp or the answer of IsDirty.
  KOB_T_NMT::CPOSArray ValidateSettings(
      const KOB_T_NMT::CPOSDict& settings) const;
  KOB_T_NMT::CPOSArray IsPDFSettingsValid() const;
  KOB_T_NMT::CPOSArray SetSettings(const KOB_T_NMT::CPOSDict& newSettings);

  // The schema text as given at construction, terminated.
  const char* SchemaText() const noexcept {
    return reinterpret_cast<const char*>(schemaText_.Bytes());
  }
  // The bound file's path and its time stamp; both empty when unbound.
  const SharedUnicodeString& FilePath() const noexcept { return filePath_; }
  const KOB_T_NMT::CKOBByteBlock& TimeStamp() const noexcept {
    return timeStamp_;
  }

 protected:
  // Binds the object to the file at path, which it has just read or
  // written: takes the file's time stamp, then sets path and stamp
  // together. On failure the object stays as it was.
  void BindToFile(const SharedUnicodeString& path);

 private:
  // The joboptions text and why the writer discarded it, if it did; a
  // discard for a failure raises that failure.
  KOB_T_NMT::CKOBPositionableStream MakeText(
      joboptions::DiscardReason& discarded);
  // Write, failures thrown.
  void WriteFile(const SharedUnicodeString& path);

  KOB_T_NMT::CPOSDict settings_;
  KOB_T_NMT::CKOBByteBlock schemaText_;
  SharedUnicodeString filePath_;
  KOB_T_NMT::CKOBByteBlock timeStamp_;
};

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_PDF_SETTINGS_OBJECT_H
