#include "tablerules/ResultList.h"

#include <utility>

namespace pushfold {

ResultList::List& ResultList::Storage() {
    static List list;
    return list;
}

const ResultList::List& ResultList::result() {
    return Storage();
}

void ResultList::Reset() {
    Storage().clear();
}

void ResultList::InsertFront(ResultBase record) {
    Storage().push_front(std::move(record));
}

}  // namespace pushfold
