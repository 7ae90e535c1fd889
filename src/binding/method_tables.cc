#include "binding/method_tables.h"

#include "binding/method_cache.h"

namespace KOB_T_NMT {

SimpleStreamMethods GetSimpleStreamMethods(KOBContainer container) {
  return {SimpleStreamCache().GetMethodTable(container)};
}
RewindableStreamMethods GetRewindableStreamMethods(KOBContainer container) {
  return {RewindableStreamCache().GetMethodTable(container)};
}
PositionableStreamMethods GetPositionableStreamMethods(KOBContainer container) {
  return {PositionableStreamCache().GetMethodTable(container)};
}
POSObjectMethods GetPOSObjectMethods(KOBContainer container) {
  return {POSObjectCache().GetMethodTable(container)};
}
POSValidatorMethods GetPOSValidatorMethods(KOBContainer container) {
  return {POSValidatorCache().GetMethodTable(container)};
}

std::size_t SimpleStreamCacheSize() { return SimpleStreamCache().Count(); }
std::size_t RewindableStreamCacheSize() {
  return RewindableStreamCache().Count();
}
std::size_t PositionableStreamCacheSize() {
  return PositionableStreamCache().Count();
}
std::size_t POSObjectCacheSize() { return POSObjectCache().Count(); }
std::size_t POSValidatorCacheSize() { return POSValidatorCache().Count(); }

}  // namespace KOB_T_NMT
