#pragma once
// Routes a list of polymorphic items, pass after pass, to the processor registered for each
// item's exact class. Items are matched with the previous pass by class, not by identity: the
// items of a class are paired in order with the previous pass's items of that class, so only a
// surplus is entered and only a shortfall is exited.
#include "Common/MultiStateProcessor.h"
#include "UtilityShared/GameDebug.h"
#include "UtilityShared/TypeName.h"
#include "engine/core/ScratchList.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

template <class T>
class MultiStateRouting {
 public:
  using Processor = MultiStateProcessor<T>;
  using ProcessorDict = std::map<std::type_index, std::shared_ptr<Processor>>;

  const ProcessorDict& BuffActionDict() const { return buffActionDict; }

  // The first processor registered for a class stays.
  void AddProcessor(std::type_index eneityTypeID, std::shared_ptr<Processor> processor) {
    if (!processor) return;
    buffActionDict.emplace(eneityTypeID, std::move(processor));
  }

  // One pass over this frame's items. Processors may add items to the routed list while it runs:
  // the list is read by index, so an added item is seen in this same pass.
  void Process(const std::vector<std::shared_ptr<T>>& actions) {
    // Matching works on a copy, so a pass that ends early leaves the previous items as they were.
    // The copy's storage is kept from pass to pass: a role with buffs runs this every frame.
    engine::ScratchList<std::shared_ptr<T>> scratch;
    std::vector<std::shared_ptr<T>>& unmatched = *scratch;
    unmatched.assign(preBuffs.begin(), preBuffs.end());
    for (std::size_t i = 0; i < actions.size(); ++i) {
      const std::shared_ptr<T> e = actions[i];
      if (!e) continue;
      const std::type_index k(typeid(*e));
      auto found = buffActionDict.find(k);
      if (found == buffActionDict.end()) {
        // The whole pass stops here: nothing further is entered or exited, and the previous
        // items are kept for the next pass.
        GameDebug::LogError("not ContainsKey:" + TypeName::Of(*e));
        return;
      }
      const std::shared_ptr<Processor> processor = found->second;
      auto previous = std::find_if(unmatched.begin(), unmatched.end(),
                                   [&](const std::shared_ptr<T>& p) { return std::type_index(typeid(*p)) == k; });
      if (previous != unmatched.end())
        unmatched.erase(previous);
      else
        processor->OnEnter(*e);
      processor->BuffProcess(*e);
    }
    preBuffs.clear();
    for (const auto& e : actions)
      if (e) preBuffs.push_back(e);
    for (const auto& item : unmatched) {
      auto found = buffActionDict.find(std::type_index(typeid(*item)));
      if (found != buffActionDict.end()) found->second->OnExit(*item);
    }
  }

 private:
  ProcessorDict buffActionDict;
  // The items of the last complete pass.
  std::vector<std::shared_ptr<T>> preBuffs;
};
