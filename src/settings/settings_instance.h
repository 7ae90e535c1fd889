// Settings objects as the broker holds them: each one is handed at once to a
// broker container of type "PDFSettingsImpl" and interface
// "PDFSettingsInterface", which owns it and destroys it through
// DestroySettingsObject when its last reference goes; the procedures find
// the object again from the container the host passes in.
//
// Ownership: RegisterSettingsObject hands the object over only when the
// broker makes the container; when it refuses, the object is still the
// caller's. GetSettingsObject lends the container's object.
// Failure: an error object the broker returns is raised (out of memory as
// std::bad_alloc); a container that is null or holds no "PDFSettingsImpl"
// instance makes NGetInstance answer an error, which is raised.
// Threads: unsynchronised, like all binding state.
#ifndef PDFSETTINGS_SETTINGS_SETTINGS_INSTANCE_H
#define PDFSETTINGS_SETTINGS_SETTINGS_INSTANCE_H

#include "pdfsettings/kob_abi.h"
#include "settings/pdf_settings_object.h"

namespace PDFSettingsImpl {

// A new container holding object, with one reference for the caller.
KOBContainer RegisterSettingsObject(PDFSettingsObject* object);

// The settings object inside container.
PDFSettingsObject* GetSettingsObject(KOBContainer container);

// The broker's destroy procedure: deletes object; null is ignored.
void DestroySettingsObject(void* object);

}  // namespace PDFSettingsImpl

#endif  // PDFSETTINGS_SETTINGS_SETTINGS_INSTANCE_H
