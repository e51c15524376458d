#pragma once
#include "control.h"

#include <functional>
#include <string>
#include <vector>

namespace pesavia {

// A drive selector: the drives (mounted file systems) of the machine and the one chosen.
class DriveList : public Control {
  public:
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items) {
        items_ = std::move(items);
        changed();
    }
    const std::string& drive() const { return drive_; }
    // Set by the program: no change handler runs.
    void setDrive(std::string drive) {
        drive_ = std::move(drive);
        changed();
    }

    std::function<void()> OnChange;
    // The operator picks a drive; picking the one already chosen changes nothing.
    void choose(std::string drive) {
        if (drive == drive_) return;
        setDrive(std::move(drive));
        if (OnChange) OnChange();
    }

  private:
    std::vector<std::string> items_;
    std::string drive_;
};

// A folder tree list: the folder chosen in it, always a full path.
class FolderList : public Control {
  public:
    const std::string& directory() const { return directory_; }
    // Set by the program: no change handler runs.
    void setDirectory(std::string directory) {
        directory_ = std::move(directory);
        changed();
    }

    std::function<void()> OnChange;
    // The operator picks a folder.
    void choose(std::string directory) {
        setDirectory(std::move(directory));
        if (OnChange) OnChange();
    }

  private:
    std::string directory_;
};

} // namespace pesavia
