// An in-memory Store for tests and for runs that must not touch the user's files. It behaves like
// the file-backed store: hive 1 writable, hive 0 read-only unless seeded, other hives empty.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/store.h"

namespace orv::platform {

class MemoryStore : public Store {
public:
    std::optional<std::string> read(int hive, std::string_view key, std::string_view name) override;
    std::optional<std::vector<std::pair<std::string, std::string>>> readKey(int hive,
                                                                            std::string_view key) override;
    bool write(int hive, std::string_view key, std::string_view name, std::string_view value) override;
    bool deleteSubKey(int hive, std::string_view key, std::string_view sub) override;
    bool begin(int hive) override;
    bool commit(int hive) override;
    void rollback(int hive) override;

    StoreFailure lastFailure() const override { return readOnly_ ? refusal_ : StoreFailure::None; }

    // Test controls: seed a value in any hive (hive 0 included), refuse every write from now on
    // (as a read-only store, or with `why` as one another program holds).
    void seed(int hive, std::string_view key, std::string_view name, std::string_view value);
    void setReadOnly(bool readOnly, StoreFailure why = StoreFailure::Refused) {
        readOnly_ = readOnly;
        refusal_ = why;
    }
    std::size_t valueCount(int hive) const;
    // Every value of a hive by key and name (folded as the store keeps them), for tests that
    // compare a whole store before and after.
    using Values = std::map<std::tuple<std::string, std::string>, std::string>;
    const Values& values(int hive) const { return hive == 0 ? machine_ : user_; }

private:
    Values& hiveValues(int hive) { return hive == 0 ? machine_ : user_; }

    Values machine_;
    Values user_;
    Values saved_;  // the user's values when the outermost batch began
    int depth_ = 0;
    bool readOnly_ = false;
    StoreFailure refusal_ = StoreFailure::Refused;
};

}  // namespace orv::platform
