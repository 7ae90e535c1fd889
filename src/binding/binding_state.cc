/*
 * Holds the single BindingState object and hands out a reference to it.
 */
#include "binding/binding_state.h"

namespace KOB_T_NMT {
namespace {

constinit BindingState gBinding;

}  // namespace

BindingState& Binding() noexcept { return gBinding; }

}  // namespace KOB_T_NMT
