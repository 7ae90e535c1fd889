/*
 * Helpers that create settings files and host streams for the tests and copy object state out into
 * plain standard types. Those copies stay valid after the objects change or go, which lets a test
 * compare before and after.
 */
#include "settings_test.h"

#include "pdfsettings/host_procedures.h"
#include "pos/pos_dict.h"

using namespace KOB_T_NMT;

std::string SettingsTest::SettingsFile(const std::string& name,
                                       const std::string& text) {
  const std::string path = folder_ / name;
  WriteWholeFile(path, text);
  // Set after the write, which would itself move the time; a later rewrite then shows as a
  // different stamp.
  EXPECT_TRUE(SetWriteTime(path, 1'600'000'000, 0));
  return path;
}

CKOBPositionableStream StreamOf(const std::string& bytes) {
  KOBStream made = pdfhost::NewMemoryStream(bytes);
  CKOBPositionableStream stream(made);
  // Drops the creator's reference only once the wrapper holds its own, so the stream lives as long
  // as the wrapper.
  pdfhost::ContainerProcs().Release(made);
  return stream;
}

std::string ContentsOf(const CKOBPositionableStream& stream) {
  return pdfhost::StreamContents(stream.Handle());
}

std::unique_ptr<PDFSettingsImpl::PDFSettingsFile> ReadSettingsFile(
    const std::string& path) {
  return std::make_unique<PDFSettingsImpl::PDFSettingsFile>(PathOf(path),
                                                            kSchema);
}

double NumberAt(PDFSettingsImpl::PDFSettingsObject& object, const char* key) {
  return CPOSNumber(object.GetSettings().Get(key, false), false).Get();
}

std::vector<std::uint8_t> BytesOf(const CKOBByteBlock& block) {
  return std::vector<std::uint8_t>(block.Bytes(), block.Bytes() + block.Size());
}

std::string Utf8Of(const SharedUnicodeString& text) {
  CKOBSharedBuffer utf8 = text.ToUTF8(false, false);
  return std::string(static_cast<const char*>(utf8.Bytes()), utf8.Size());
}

// IsDirty throws when the object's file is missing, and so does this.
Binding BindingOf(PDFSettingsImpl::PDFSettingsObject& object) {
  return {Utf8Of(object.FilePath()), BytesOf(object.TimeStamp()),
          object.IsDirty()};
}

void PrintTo(const Binding& binding, std::ostream* out) {
  *out << "path '" << binding.path << "', stamp";
  // The cast prints each byte as a number; a uint8_t would print as a character.
  for (std::uint8_t byte : binding.stamp) *out << " " << int{byte};
  *out << (binding.dirty ? ", dirty" : ", clean");
}
