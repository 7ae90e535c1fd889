// Intrusive doubly linked lists for the component's static bookkeeping: the
// terminate list and the method-table caches.
//
// An element carries its own links (next, previous, owning list); the list
// holds the first element and the number of elements and owns nothing. A list
// has a constant constructor, so a list at namespace scope is ready before any
// static object is constructed and stays usable while static objects are
// destroyed (its own destruction does nothing).
//
// Element must derive from double_linked_list_element<Element, List>, where
// List is the list class itself or a class derived from it.
//
// Threads: unsynchronised. Failure: nothing here fails or throws.
#ifndef PDFSETTINGS_BINDING_INTRUSIVE_LIST_H
#define PDFSETTINGS_BINDING_INTRUSIVE_LIST_H

#include <cstddef>

namespace KOB_T_NMT {

template <typename Element, typename List>
class no_construct_double_linked_list;

template <typename Element, typename List>
class double_linked_list_element {
 public:
  Element* Next() const noexcept { return next_; }
  List* Owner() const noexcept { return owner_; }

 private:
  friend class no_construct_double_linked_list<Element, List>;

  Element* next_ = nullptr;
  Element* previous_ = nullptr;
  List* owner_ = nullptr;
};

template <typename Element, typename List>
class no_construct_double_linked_list {
 public:
  constexpr no_construct_double_linked_list() noexcept = default;
  no_construct_double_linked_list(const no_construct_double_linked_list&) =
      delete;
  no_construct_double_linked_list& operator=(
      const no_construct_double_linked_list&) = delete;

  Element* First() const noexcept { return first_; }
  std::size_t Count() const noexcept { return count_; }

  void PushFront(Element* element) noexcept {
    Links(element).next_ = first_;
    Links(element).previous_ = nullptr;
    Links(element).owner_ = static_cast<List*>(this);
    if (first_ != nullptr) Links(first_).previous_ = element;
    first_ = element;
    ++count_;
  }

  // Unlinks an element of this list; an element of no list is left alone.
  void Remove(Element* element) noexcept {
    Base& links = Links(element);
    if (links.owner_ != static_cast<List*>(this)) return;
    if (links.previous_ != nullptr) {
      Links(links.previous_).next_ = links.next_;
    } else {
      first_ = links.next_;
    }
    if (links.next_ != nullptr) Links(links.next_).previous_ = links.previous_;
    links.next_ = nullptr;
    links.previous_ = nullptr;
    links.owner_ = nullptr;
    --count_;
  }

  // Forgets every element without touching it.
  void Forget() noexcept {
    first_ = nullptr;
    count_ = 0;
  }

 private:
  using Base = double_linked_list_element<Element, List>;
  static Base& Links(Element* element) noexcept { return *element; }

  Element* first_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace KOB_T_NMT

#endif  // PDFSETTINGS_BINDING_INTRUSIVE_LIST_H
