/*
 * Reports how many container types each cache holds; types found to lack a method count too, since
 * their entries stay in the list.
 */
#include "binding/method_tables.h"

#include "binding/method_cache.h"

namespace KOB_T_NMT {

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
