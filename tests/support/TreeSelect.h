#pragma once
// Chooses a node of a tree by its text, as the user clicks it.
#include "vcl/TreeView.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

inline void SelectNode(TTreeView& tree, const std::string& text) {
    TTreeNodes& nodes = tree.Items();
    for (int i = 0; i < nodes.Count(); ++i)
        if (nodes.Item(i)->Text() == text) {
            tree.UserSelect(nodes.Item(i));
            return;
        }
    ADD_FAILURE() << "no node " << text;
}

} // namespace testing_support
