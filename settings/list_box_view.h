// What the settings code needs of a list box: the few calls of `PutAlignedListItem`.
// The properties window's lists implement it over their Qt widgets; tests use a plain fake.
#pragma once

#include <string_view>

namespace orv::settings {

class ListBoxView {
public:
    virtual ~ListBoxView() = default;

    // Width of text in the current font of the window that holds the list, in twips.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual int ListCount() const = 0;
    // The selected row, 0 to ListCount() - 1, or -1 when no row is selected.
    virtual int ListIndex() const = 0;
    virtual void AddItem(std::string_view text) = 0;
    // Replaces the text of row index (0 to ListCount() - 1); the selection stays as it is.
    virtual void SetItemText(int index, std::string_view text) = 0;
};

}  // namespace orv::settings
