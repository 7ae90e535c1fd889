/*
 * The binary interface between a host PDF library and the PDF settings
 * component. Both sides include this header and nothing else of each other.
 *
 * What crosses the boundary:
 *   - three plain exports of the component (PDFSettingsGetVersion,
 *     PDFSettingsInitialize, PDFSettingsTerminate);
 *   - one lookup function of the host, through which the component finds
 *     every host procedure by (component or interface name, procedure name,
 *     procedure type name), and through which a host program finds the
 *     procedures that the component registered;
 *   - opaque handles to host objects.
 *
 * Every function pointer type is named after its procedure type name, the
 * third text given to the lookup function, so that KOB_METHOD lists below
 * can turn a type name into its text with the preprocessor.
 *
 * Ownership: a host object returned by a POS procedure or by the stream
 * factory comes without a reference for the caller; every other object
 * (containers made by NewFullContainer, error objects, string atoms, shared
 * buffers) comes with one reference that the caller owns.
 *
 * Threads: the component starts none and takes no locks; the host calls it
 * on its own threads, one call into a settings object at a time.
 *
 * No procedure type is noexcept: an exception thrown by a component
 * procedure that the host calls back must be able to pass through the host.
 */
#ifndef PDFSETTINGS_KOB_ABI_H
#define PDFSETTINGS_KOB_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Handles ------------------------------------------------------------ */

/* A broker container: the one kind of reference-counted host object that
 * carries a type, a signature and an instance. Streams, POS objects, POS
 * dictionary iterators, validators and settings objects are containers. */
typedef struct KOBContainerOpaque* KOBContainer;
typedef KOBContainer KOBStream;
typedef KOBContainer POSObject;
typedef KOBContainer POSDictIterator;
typedef KOBContainer POSValidator;

/* An interned, reference-counted text. Equal texts give the same atom. */
typedef struct KOBStringAtomOpaque* KOBStringAtom;

/* A broker error object; null means success wherever one is returned. */
typedef struct KOBErrorOpaque* KOBError;

/* A reference-counted block of bytes. */
typedef struct KOBSharedBufferOpaque* KOBSharedBuffer;

/* The generic procedure type: every procedure crosses the lookup function
 * and the registration table as this type and is cast back to its own. */
typedef void (*KOBProc)(void);

/* ---- The lookup function and the component's exports -------------------- */

typedef KOBProc (*KOBLookupProc)(const char* component, const char* procName,
                                 const char* procTypeName);

#define PDFSETTINGS_VERSION 66304 /* 0x10300: version 1.3.0 */

typedef int32_t (*PDFSettingsGetVersionProc)(void);
typedef int32_t (*PDFSettingsInitializeProc)(KOBLookupProc lookup);
typedef void (*PDFSettingsTerminateProc)(void);

/* ---- Broker procedures (component "KOB", type name = procedure name) ---- */

typedef int32_t (*KOBRegisterProcAddress)(const char* interfaceName,
                                          const char* methodName,
                                          const char* procTypeName,
                                          KOBProc proc);
typedef void (*KOBReportError)(const char* message);
typedef void (*KOBUnregisterInterface)(const char* interfaceName);
typedef int32_t* (*KOBGetUnregisterCountAddr)(void);
typedef int32_t (*KOBIsMultiThreaded)(void);

/* ---- KOBContainerInterface ---------------------------------------------- */

typedef void (*KOBDestroyProc)(void* object);

typedef KOBError (*KOBNewFullContainerV5Proc)(
    KOBContainer* out, void* object, KOBStringAtom typeName,
    KOBDestroyProc destroy, KOBStringAtom interfaceName, int32_t reserved1,
    int32_t reserved2, int32_t reserved3);
typedef KOBError (*KOBNewContainerV2Proc)(KOBContainer* out, void* object,
                                          KOBStringAtom typeName,
                                          KOBDestroyProc destroy);
typedef KOBError (*KOBCloneContainerProc)(KOBContainer* out,
                                          KOBContainer source);
typedef KOBContainer (*KOBAddRefContainerV2Proc)(KOBContainer container);
typedef void (*KOBReleaseContainerProc)(KOBContainer container);
typedef void (*KOBDecrementWithoutDeleteProc)(KOBContainer container);
typedef void (*KOBDeleteUnownedContainerProc)(KOBContainer container);
typedef KOBError (*KOBRegisterInterfaceV2Proc)(KOBStringAtom typeName,
                                               KOBStringAtom interfaceName);
typedef KOBError (*KOBRegisterInstanceV2Proc)(KOBContainer container,
                                              void* instance,
                                              KOBStringAtom typeName);
/* optional: non-zero when a missing method is no error (the procedure is
 * then null); the component always passes 0 and still gets a null
 * procedure, without an error, when the type lacks the method. */
typedef KOBError (*KOBGetMethodV3Proc)(KOBProc* out, KOBContainer container,
                                       KOBStringAtom methodName,
                                       KOBStringAtom procTypeName,
                                       int32_t optional);
typedef KOBError (*KOBGetParentMethodV2Proc)(KOBProc* out,
                                             KOBContainer container,
                                             KOBStringAtom methodName,
                                             KOBStringAtom procTypeName,
                                             int32_t optional);
typedef void* (*KOBGetInstanceProc)(KOBContainer container,
                                    KOBStringAtom typeName);
typedef KOBError (*KOBNGetInstanceProc)(void** out, KOBContainer container,
                                        KOBStringAtom typeName);
typedef KOBStringAtom (*KOBGetSignatureProc)(KOBContainer container);
typedef int32_t* (*KOBGetRefCountAddrProc)(KOBContainer container);
/* At this byte offset every container holds three pointers, in order: its
 * type-name text, its signature text (both atom texts) and its instance. */
typedef int32_t (*KOBGetOffsetToPrimaryInstProc)(void);

/* The interface is built for 64-bit systems only, Linux (LP64) and Windows
 * (LLP64) alike: pointers and size_t are 8 bytes there, so the signature
 * pointer lies 8 bytes after the type-name pointer and the instance 16. No
 * type here depends on the width of long or wchar_t, which differ. */
#ifdef __cplusplus
static_assert(sizeof(void*) == 8 && sizeof(size_t) == 8 && sizeof(double) == 8,
              "the binary interface is laid out for 64-bit systems");
#else
_Static_assert(sizeof(void*) == 8 && sizeof(size_t) == 8 && sizeof(double) == 8,
               "the binary interface is laid out for 64-bit systems");
#endif

/* ---- KOBErrorInterface -------------------------------------------------- */

typedef KOBError (*KOBNewErrorProc)(const char* message, const char* component,
                                    int32_t number, void* reserved1,
                                    void* reserved2);
/* 0: a general error; 1: the out-of-memory error (component "MUR", 1). */
typedef KOBError (*KOBGetCoreErrorProc)(int32_t which);
typedef KOBError (*KOBErrorAddRefProcV2)(KOBError error);
typedef void (*KOBErrorReleaseProc)(KOBError error);
typedef KOBStringAtom (*KOBErrorGetMessageProc)(KOBError error);
typedef KOBStringAtom (*KOBErrorGetComponentProc)(KOBError error);
typedef int32_t (*KOBErrorGetIDProc)(KOBError error);
/* Lends the error's message and component atoms (no reference) and gives
 * its number; any out place may be null. */
typedef void (*KOBGetErrorInfoProc)(KOBError error, KOBStringAtom* message,
                                    KOBStringAtom* component, int32_t* number);

/* ---- KOBStringInterface ------------------------------------------------- */

typedef KOBStringAtom (*KOBNewStringAtomProc)(const char* text);
typedef void (*KOBDeleteStringAtomProc)(KOBStringAtom atom);
typedef const char* (*KOBGetCStringProc)(KOBStringAtom atom);
typedef KOBStringAtom (*KOBAddRefStringAtomProc)(KOBStringAtom atom);

/* ---- KOBMemoryInterface ------------------------------------------------- */

/* Blocks are aligned for any object (alignof(max_align_t)). */
typedef void* (*KOBMemAllocProc)(size_t size);
typedef void* (*KOBMemReallocProc)(void* block, size_t size);
typedef void (*KOBMemFreeProc)(void* block);
typedef size_t (*KOBMemGetBlockSizeProc)(void* block);

/* ---- KOBSharedBuffInterface --------------------------------------------- */

/* Frees caller bytes handed to NewBuffer when the buffer goes. */
typedef void (*KOBSharedBuffFreeProc)(void* bytes, void* context);

/* bytes null: the host allocates size bytes itself. A NewBuffer that fails
 * returns null and never calls freeProc. */
typedef KOBSharedBuffer (*KOBSharedBuffNewBufferV3Proc)(
    size_t size, void* bytes, KOBSharedBuffFreeProc freeProc, void* context,
    int32_t flags);
typedef void (*KOBSharedBuffDelUnownedProc)(KOBSharedBuffer buffer);
typedef KOBSharedBuffer (*KOBSharedBuffAddRefProc)(KOBSharedBuffer buffer);
typedef void (*KOBSharedBuffReleaseProc)(KOBSharedBuffer buffer);
typedef void* (*KOBSharedBuffGetBufferProc)(KOBSharedBuffer buffer);
typedef size_t (*KOBSharedBuffGetSizeProc)(KOBSharedBuffer buffer);

/* ---- KOBStreamFactoryInterface ------------------------------------------ */

typedef KOBError (*KOBNewPositionableMemoryStreamProc)(KOBStream* out);
typedef KOBError (*KOBNewPositionableBufferStreamProc)(KOBStream* out,
                                                       KOBSharedBuffer buffer);
typedef KOBError (*KOBNewPositionableFileStreamProc)(KOBStream* out,
                                                     const char* path,
                                                     int32_t mode);
typedef KOBError (*KOBNewClientSimpleStreamProc)(KOBStream* out, void* client,
                                                 const KOBProc* methods);
typedef KOBError (*KOBNewClientRewindableStreamProc)(KOBStream* out,
                                                     void* client,
                                                     const KOBProc* methods);
typedef KOBError (*KOBNewClientPositionableStreamProc)(KOBStream* out,
                                                       void* client,
                                                       const KOBProc* methods);

/* ---- Stream methods (per stream type, through GetMethod) ---------------- */

#define KOB_SEEK_FROM_START 0
#define KOB_SEEK_FROM_END 2

typedef KOBError (*KOBSimpleStreamReadProc)(KOBStream stream, size_t* count,
                                            void* buffer, size_t size);
typedef KOBError (*KOBSimpleStreamWriteProc)(KOBStream stream,
                                             const void* bytes, size_t count);
typedef KOBError (*KOBRewindableStreamCreateIndependentlyRewindableStreamProc)(
    KOBStream stream, KOBStream* out);
typedef KOBError (*KOBRewindableStreamRewindProc)(KOBStream stream);
typedef KOBError (
    *KOBPositionableStreamCreateIndependentlyPositionableStreamProc)(
    KOBStream stream, KOBStream* out);
typedef KOBError (*KOBPositionableStreamMarkProc)(KOBStream stream,
                                                  int64_t* position);
typedef KOBError (*KOBPositionableStreamSeekProc)(KOBStream stream,
                                                  int64_t offset,
                                                  int32_t origin);

/* ---- POS interfaces ----------------------------------------------------- */
/* Every POS procedure accepts a null handle or a handle of another kind and
 * then answers 0 or null, or does nothing. */

typedef POSObject (*POSNumberNewPOSNumberProc)(double value);
typedef int32_t (*POSNumberIsPOSNumberProc)(POSObject object);
typedef double (*POSNumberGetProc)(POSObject number);

typedef POSObject (*POSStringNewPOSStringProc)(const char* text);
typedef int32_t (*POSStringIsPOSStringProc)(POSObject object);
typedef const char* (*POSStringGetProc)(POSObject string);

/* UTF-16 bytes ended by the first zero unit: with the mark FE FF first they
 * are big-endian (the mark is dropped), with FF FE little-endian, without a
 * mark big-endian. Get gives the units in big-endian byte order, ended by a
 * zero unit, never null. */
typedef POSObject (*POSUnicodeStringNewPOSUnicodeStringProc)(
    const uint8_t* utf16);
typedef int32_t (*POSUnicodeStringIsPOSUnicodeStringProc)(POSObject object);
typedef const uint8_t* (*POSUnicodeStringGetProc)(POSObject string);

typedef POSObject (*POSBinDataNewPOSBinDataProc)(const char* typeName,
                                                 const void* bytes,
                                                 size_t size);
typedef int32_t (*POSBinDataIsPOSBinDataProc)(POSObject object);
typedef const char* (*POSBinDataGetTypeNameProc)(POSObject bindata);
typedef const void* (*POSBinDataGetBinDataProc)(POSObject bindata);
typedef size_t (*POSBinDataGetSizeProc)(POSObject bindata);

typedef POSObject (*POSArrayNewPOSArrayProc)(void);
typedef int32_t (*POSArrayIsPOSArrayProc)(POSObject object);
typedef POSObject (*POSArrayGetAtProc)(POSObject array, int32_t index);
typedef int32_t (*POSArrayCountProc)(POSObject array);
typedef int32_t (*POSArraySetAtProc)(POSObject array, int32_t index,
                                     POSObject element);
typedef int32_t (*POSArrayAppendProc)(POSObject array, POSObject element);
typedef int32_t (*POSArrayRemoveProc)(POSObject array, int32_t index);

typedef POSObject (*POSDictNewPOSDictProc)(void);
typedef int32_t (*POSDictIsPOSDictProc)(POSObject object);
typedef POSObject (*POSDictGetProc)(POSObject dict, KOBStringAtom key);
/* path: keys separated by "/", each step into a nested dictionary. */
typedef POSObject (*POSDictDeepGetProc)(POSObject dict, const char* path);
typedef int32_t (*POSDictPutProc)(POSObject dict, KOBStringAtom key,
                                  POSObject value);
typedef int32_t (*POSDictRemoveProc)(POSObject dict, KOBStringAtom key);

typedef POSDictIterator (*POSDictIteratorNewPOSDictIteratorProc)(
    POSObject dict);
typedef void (*POSDictIteratorBeginProc)(POSDictIterator iterator);
typedef void (*POSDictIteratorNextProc)(POSDictIterator iterator);
typedef int32_t (*POSDictIteratorIsDoneProc)(POSDictIterator iterator);
typedef const char* (*POSDictIteratorCurKeyProc)(POSDictIterator iterator);

typedef void (*POSObjectDebugDumpProc)(POSObject object);
typedef void (*POSObjectDebugDumpWithHeaderProc)(POSObject object,
                                                 const char* header);
typedef void (*POSObjectDebugDumpRewindProc)(POSObject object);
/* message: set to null on entry; on failure it points to a host-owned text
 * valid until the next CreateFromText call. */
typedef POSObject (*POSObjectCreateFromTextProc)(const char* text,
                                                 const char** message);

/* POS object methods (per type, through GetMethod). */
typedef POSObject (*POSObjectCloneProc)(POSObject object);
typedef int32_t (*POSObjectIsEqualProc)(POSObject a, POSObject b);

/* Check procedure: non-zero for a valid value; otherwise it may write a
 * zero-terminated message into the buffer. */
typedef int32_t (*POSValidatorCheckProc)(POSObject value, void* unused,
                                         KOBSharedBuffer message);
/* Called once per failure with "key message". */
typedef void (*POSValidatorErrorProc)(const char* failure);

typedef POSValidator (*POSStructValidatorNewStructValidatorProc)(
    POSObject schema);
typedef int32_t (*POSStructValidatorRegisterCallbackProc)(
    POSValidator validator, KOBStringAtom typeName, POSValidatorCheckProc check,
    int32_t flags);
typedef int32_t (*POSStructValidatorValidateSchemaProc)(POSValidator validator);

/* Validator method (per type, through GetMethod). */
typedef int32_t (*POSValidatorValidateProc)(POSValidator validator,
                                            POSObject object,
                                            KOBStringAtom typeName,
                                            POSValidatorErrorProc onError);

/* ---- The component's registered procedures ------------------------------ */

/* PDFSettingsInterface */
typedef KOBContainer (*PDFSettingsNewFromStreamProc)(KOBStream stream,
                                                     const char* schema);
typedef KOBContainer (*PDFSettingsNewFromFileProc)(KOBSharedBuffer path,
                                                   const char* schema);
typedef KOBContainer (*PDFSettingsNewFromDictProc)(POSObject settings,
                                                   const char* schema);
typedef KOBStream (*PDFSettingsGetJobOptionsDataProc)(KOBContainer settings);
typedef POSObject (*PDFSettingsGetSettingsProc)(KOBContainer settings);
typedef POSObject (*PDFSettingsSetSettingsProc)(KOBContainer settings,
                                                POSObject newSettings);
typedef POSObject (*PDFSettingsIsPDFSettingsValidProc)(KOBContainer settings);
typedef uint8_t (*PDFSettingsIsDirtyProc)(KOBContainer settings);
typedef KOBError (*PDFSettingsWriteProc)(KOBContainer settings,
                                         KOBSharedBuffer path);

/* PDFSettingsStatics */
typedef KOBSharedBuffer (*PDFSettingsGetDefaultPDFSettingsDirectoryProc)(void);
typedef POSObject (*PDFSettingsGetListofPDFSettingsProc)(
    const char* applicationName);

/* ---- Method lists --------------------------------------------------------
 * Each list names the methods of one host interface or method set in table
 * order as X(method name, procedure type). The procedure type name text is
 * the stringified type. */

#define KOB_BROKER_PROCS(X)    \
  X(KOBRegisterProcAddress)    \
  X(KOBReportError)            \
  X(KOBUnregisterInterface)    \
  X(KOBGetUnregisterCountAddr) \
  X(KOBIsMultiThreaded)

#define KOB_CONTAINER_INTERFACE_METHODS(X)                 \
  X(NewFullContainer, KOBNewFullContainerV5Proc)           \
  X(NewContainer, KOBNewContainerV2Proc)                   \
  X(CloneContainer, KOBCloneContainerProc)                 \
  X(AddRef, KOBAddRefContainerV2Proc)                      \
  X(Release, KOBReleaseContainerProc)                      \
  X(DecrementWithoutDelete, KOBDecrementWithoutDeleteProc) \
  X(DeleteUnownedContainer, KOBDeleteUnownedContainerProc) \
  X(RegisterInterface, KOBRegisterInterfaceV2Proc)         \
  X(RegisterInstance, KOBRegisterInstanceV2Proc)           \
  X(GetMethod, KOBGetMethodV3Proc)                         \
  X(GetParentMethod, KOBGetParentMethodV2Proc)             \
  X(GetInstance, KOBGetInstanceProc)                       \
  X(NGetInstance, KOBNGetInstanceProc)                     \
  X(GetSignature, KOBGetSignatureProc)                     \
  X(DebugGetRefCountAddr, KOBGetRefCountAddrProc)          \
  X(GetOffsetToPrimaryInstance, KOBGetOffsetToPrimaryInstProc)

#define KOB_ERROR_INTERFACE_METHODS(X)       \
  X(NewError, KOBNewErrorProc)               \
  X(GetCoreError, KOBGetCoreErrorProc)       \
  X(AddRef, KOBErrorAddRefProcV2)            \
  X(Release, KOBErrorReleaseProc)            \
  X(GetErrorMessage, KOBErrorGetMessageProc) \
  X(GetComponent, KOBErrorGetComponentProc)  \
  X(GetID, KOBErrorGetIDProc)                \
  X(GetErrorInfo, KOBGetErrorInfoProc)

#define KOB_STRING_INTERFACE_METHODS(X)        \
  X(NewStringAtom, KOBNewStringAtomProc)       \
  X(DeleteStringAtom, KOBDeleteStringAtomProc) \
  X(GetCString, KOBGetCStringProc)             \
  X(AddRef, KOBAddRefStringAtomProc)

#define KOB_MEMORY_INTERFACE_METHODS(X) \
  X(Alloc, KOBMemAllocProc)             \
  X(Realloc, KOBMemReallocProc)         \
  X(Free, KOBMemFreeProc)               \
  X(GetBlockSize, KOBMemGetBlockSizeProc)

#define KOB_SHARED_BUFF_INTERFACE_METHODS(X)    \
  X(NewBuffer, KOBSharedBuffNewBufferV3Proc)    \
  X(DeleteUnowned, KOBSharedBuffDelUnownedProc) \
  X(AddRef, KOBSharedBuffAddRefProc)            \
  X(Release, KOBSharedBuffReleaseProc)          \
  X(GetBuffer, KOBSharedBuffGetBufferProc)      \
  X(GetSize, KOBSharedBuffGetSizeProc)

#define KOB_STREAM_FACTORY_INTERFACE_METHODS(X)                      \
  X(NewPositionableMemoryStream, KOBNewPositionableMemoryStreamProc) \
  X(NewPositionableBufferStream, KOBNewPositionableBufferStreamProc) \
  X(NewPositionableFileStream, KOBNewPositionableFileStreamProc)     \
  X(NewClientSimpleStream, KOBNewClientSimpleStreamProc)             \
  X(NewClientRewindableStream, KOBNewClientRewindableStreamProc)     \
  X(NewClientPositionableStream, KOBNewClientPositionableStreamProc)

#define POS_NUMBER_INTERFACE_METHODS(X)      \
  X(NewPOSNumber, POSNumberNewPOSNumberProc) \
  X(IsPOSNumber, POSNumberIsPOSNumberProc)   \
  X(Get, POSNumberGetProc)

#define POS_STRING_INTERFACE_METHODS(X)      \
  X(NewPOSString, POSStringNewPOSStringProc) \
  X(IsPOSString, POSStringIsPOSStringProc)   \
  X(Get, POSStringGetProc)

#define POS_UNICODE_STRING_INTERFACE_METHODS(X)                   \
  X(NewPOSUnicodeString, POSUnicodeStringNewPOSUnicodeStringProc) \
  X(IsPOSUnicodeString, POSUnicodeStringIsPOSUnicodeStringProc)   \
  X(Get, POSUnicodeStringGetProc)

#define POS_BIN_DATA_INTERFACE_METHODS(X)       \
  X(NewPOSBinData, POSBinDataNewPOSBinDataProc) \
  X(IsPOSBinData, POSBinDataIsPOSBinDataProc)   \
  X(GetTypeName, POSBinDataGetTypeNameProc)     \
  X(GetBinData, POSBinDataGetBinDataProc)       \
  X(GetSize, POSBinDataGetSizeProc)

#define POS_ARRAY_INTERFACE_METHODS(X)    \
  X(NewPOSArray, POSArrayNewPOSArrayProc) \
  X(IsPOSArray, POSArrayIsPOSArrayProc)   \
  X(GetAt, POSArrayGetAtProc)             \
  X(Count, POSArrayCountProc)             \
  X(SetAt, POSArraySetAtProc)             \
  X(Append, POSArrayAppendProc)           \
  X(Remove, POSArrayRemoveProc)

#define POS_DICT_INTERFACE_METHODS(X)  \
  X(NewPOSDict, POSDictNewPOSDictProc) \
  X(IsPOSDict, POSDictIsPOSDictProc)   \
  X(Get, POSDictGetProc)               \
  X(DeepGet, POSDictDeepGetProc)       \
  X(Put, POSDictPutProc)               \
  X(Remove, POSDictRemoveProc)

#define POS_DICT_ITERATOR_INTERFACE_METHODS(X)                 \
  X(NewPOSDictIterator, POSDictIteratorNewPOSDictIteratorProc) \
  X(Begin, POSDictIteratorBeginProc)                           \
  X(Next, POSDictIteratorNextProc)                             \
  X(IsDone, POSDictIteratorIsDoneProc)                         \
  X(CurKey, POSDictIteratorCurKeyProc)

#define POS_OBJECT_STATICS_METHODS(X)                      \
  X(DebugDump, POSObjectDebugDumpProc)                     \
  X(DebugDumpWithHeader, POSObjectDebugDumpWithHeaderProc) \
  X(DebugDumpRewind, POSObjectDebugDumpRewindProc)         \
  X(CreateFromText, POSObjectCreateFromTextProc)

#define POS_STRUCT_VALIDATOR_INTERFACE_METHODS(X)                    \
  X(NewPOSStructValidator, POSStructValidatorNewStructValidatorProc) \
  X(RegisterCallbackProc, POSStructValidatorRegisterCallbackProc)    \
  X(ValidateSchema, POSStructValidatorValidateSchemaProc)

/* Method sets of host objects. */
#define KOB_SIMPLE_STREAM_METHODS(X) \
  X(Read, KOBSimpleStreamReadProc)   \
  X(Write, KOBSimpleStreamWriteProc)

#define KOB_REWINDABLE_STREAM_METHODS(X)                        \
  X(CreateIndependentlyRewindableStream,                        \
    KOBRewindableStreamCreateIndependentlyRewindableStreamProc) \
  X(Rewind, KOBRewindableStreamRewindProc)

#define KOB_POSITIONABLE_STREAM_METHODS(X)                          \
  X(CreateIndependentlyPositionableStream,                          \
    KOBPositionableStreamCreateIndependentlyPositionableStreamProc) \
  X(Mark, KOBPositionableStreamMarkProc)                            \
  X(Seek, KOBPositionableStreamSeekProc)

#define POS_OBJECT_METHODS(X)  \
  X(Clone, POSObjectCloneProc) \
  X(IsEqual, POSObjectIsEqualProc)

#define POS_VALIDATOR_METHODS(X) X(Validate, POSValidatorValidateProc)

/* The component's own interfaces. */
#define PDF_SETTINGS_STATICS_METHODS(X)            \
  X(GetDefaultPDFSettingsDirectory,                \
    PDFSettingsGetDefaultPDFSettingsDirectoryProc) \
  X(GetListofPDFSettings, PDFSettingsGetListofPDFSettingsProc)

#define PDF_SETTINGS_INTERFACE_METHODS(X)                  \
  X(NewFromStream, PDFSettingsNewFromStreamProc)           \
  X(NewFromFile, PDFSettingsNewFromFileProc)               \
  X(NewFromDict, PDFSettingsNewFromDictProc)               \
  X(GetJobOptionsData, PDFSettingsGetJobOptionsDataProc)   \
  X(GetSettings, PDFSettingsGetSettingsProc)               \
  X(SetSettings, PDFSettingsSetSettingsProc)               \
  X(IsPDFSettingsValid, PDFSettingsIsPDFSettingsValidProc) \
  X(IsDirty, PDFSettingsIsDirtyProc)                       \
  X(Write, PDFSettingsWriteProc)

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* PDFSETTINGS_KOB_ABI_H */
