// A stand-in for the galaxy-type page until its own code is in: the captioned frame and the copy
// frame, empty, with the page's box texts kept in a map.
#include <QGroupBox>
#include <map>

#include "ui/properties/galaxy_page_view.h"

namespace orv::ui::properties {
namespace {

class StandInGalaxyPage final : public GalaxyPageView {
public:
    StandInGalaxyPage(shell::forms::Form& form, QWidget* parent)
        : page_(new QGroupBox("Galaxy Properties", parent)),
          copy_(new QGroupBox("Copy Galaxy Props to All Types", parent)) {
        page_->setObjectName("fraAni(0)");
        copy_->setObjectName("fraPropCopy");
        form.add("fraAni", 0, page_);
        form.add("fraPropCopy", -1, copy_);
    }
    QWidget* Page() override { return page_; }
    QWidget* CopyFrame() override { return copy_; }
    void SetGalaxyStyleLayout(int) override {}
    void ShowGalaxyTypeInForm(int) override {}
    void ReadGalaxyTypeFromForm(int) override {}
    std::string GalaxyText(int index) const override {
        const auto it = texts_.find(index);
        return it == texts_.end() ? std::string() : it->second;
    }
    void SetGalaxyText(int index, std::string_view text) override { texts_[index] = std::string(text); }
    void ClampAllBoxes() override {}
    void ResetGalaxyTheme() override {}

private:
    QGroupBox* page_;
    QGroupBox* copy_;
    std::map<int, std::string> texts_;
};

}  // namespace

std::unique_ptr<GalaxyPageView> MakeGalaxyPage(UiSession&, GalaxyPageOwner&, shell::forms::Form& form,
                                               QWidget* parent) {
    return std::make_unique<StandInGalaxyPage>(form, parent);
}

}  // namespace orv::ui::properties
