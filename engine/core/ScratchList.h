#pragma once
// A list borrowed for the length of a call from a stack of lists kept per thread: a call that
// needs a list of its own (a snapshot of what hooks may change under it) allocates nothing once
// the lists have grown, and calls that nest (hooks calling back in) each get their own.
//
//   ScratchList<Node*> changed;
//   changed->push_back(node);
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

template <class T>
class ScratchList {
 public:
  ScratchList() {
    Stack& s = stack();
    if (s.depth == s.lists.size()) s.lists.push_back(std::make_unique<std::vector<T>>());
    m_list = s.lists[s.depth++].get();
  }
  ~ScratchList() {
    m_list->clear();  // what it holds goes now, its storage stays for the next call
    --stack().depth;
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;

  std::vector<T>& operator*() const { return *m_list; }
  std::vector<T>* operator->() const { return m_list; }

 private:
  struct Stack {
    std::vector<std::unique_ptr<std::vector<T>>> lists;
    std::size_t depth = 0;
  };
  static Stack& stack() {
    thread_local Stack s;
    return s;
  }
  std::vector<T>* m_list;
};

}  // namespace engine
