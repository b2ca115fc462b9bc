/*
 * Keeps each hive as a map keyed by key and name as FoldStoreName folds them. Reads take hives 0
 * and 1, while writes, deletes and batches touch only hive 1; seed fills either hive directly. The
 * outermost begin copies the user values, commit only counts the depth down, and rollback restores
 * that copy and ends every nesting level at once.
 */
#include "platform/memory_store.h"

namespace orv::platform {

std::optional<std::string> MemoryStore::read(int hive, std::string_view key, std::string_view name) {
    if (hive != 0 && hive != 1) return std::nullopt;
    const Values& values = hiveValues(hive);
    auto it = values.find({FoldStoreName(key), FoldStoreName(name)});
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<std::pair<std::string, std::string>>> MemoryStore::readKey(int hive,
                                                                                     std::string_view key) {
    std::vector<std::pair<std::string, std::string>> listed;
    // An unknown hive lists as empty rather than as unreadable.
    if (hive != 0 && hive != 1) return listed;
    const Values& values = hiveValues(hive);
    const std::string folded = FoldStoreName(key);
    // The map sorts by key and then by name, so starting at (key, "") and stopping when the key
    // changes lists exactly that key's values, in name order.
    for (auto it = values.lower_bound({folded, ""}); it != values.end() && std::get<0>(it->first) == folded;
         ++it)
        listed.emplace_back(std::get<1>(it->first), it->second);
    return listed;
}

bool MemoryStore::write(int hive, std::string_view key, std::string_view name, std::string_view value) {
    if (hive != 1 || readOnly_) return false;
    user_[{FoldStoreName(key), FoldStoreName(name)}] = std::string(value);
    return true;
}

bool MemoryStore::deleteSubKey(int hive, std::string_view key, std::string_view sub) {
    if (hive != 1 || readOnly_) return false;
    const std::string prefix = FoldStoreName(key) + "\\" + FoldStoreName(sub);
    std::erase_if(user_, [&](const auto& entry) {
        const std::string& k = std::get<0>(entry.first);
        // Matches the sub-key itself and every key nested below it, but not a sibling that only
        // shares the prefix, such as "Galaxy40" beside "Galaxy4".
        return k == prefix || k.starts_with(prefix + "\\");
    });
    return true;
}

bool MemoryStore::begin(int hive) {
    if (hive != 1) return false;
    // Only the outermost begin saves a copy; nested begins only deepen the count.
    if (depth_++ == 0) saved_ = user_;
    return true;
}

bool MemoryStore::commit(int hive) {
    if (hive != 1 || depth_ == 0) return false;
    --depth_;
    return true;
}

void MemoryStore::rollback(int hive) {
    if (hive != 1 || depth_ == 0) return;
    // A rollback inside nested batches undoes the outermost one as well.
    depth_ = 0;
    user_ = saved_;
}

void MemoryStore::seed(int hive, std::string_view key, std::string_view name, std::string_view value) {
    hiveValues(hive)[{FoldStoreName(key), FoldStoreName(name)}] = std::string(value);
}

std::size_t MemoryStore::valueCount(int hive) const {
    // Every hive other than 0 counts as the user's.
    return hive == 0 ? machine_.size() : user_.size();
}

}  // namespace orv::platform
