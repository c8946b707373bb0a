/*
 * Implements a list of object pointers and its iterators. An iterator keeps only a position and
 * asks the collection at each step, so removing an item before that position makes it skip one.
 */
#include "core/UBXCollections.h"

TBXObject::~TBXObject() {
    qDeleteAll(Iterators);
}

TBXObjectIterator* TBXObjectList::CreateIterator() {
    auto* iterator = new TBXObjectListIterator(this);
    Iterators.append(iterator);
    return iterator;
}

// An iterator this collection did not make, or has already freed, is ignored.
void TBXObjectList::ReleaseIterator(TBXObjectIterator* Iterator) {
    if (Iterators.removeOne(Iterator))
        delete Iterator;
}

void TBXObjectList::Clear() {
    // Each item leaves the list before it is deleted, so the list never holds a freed pointer.
    while (!Items.isEmpty())
        delete Items.takeFirst();
}

void TBXObjectList::ClearAndFree() {
    Clear();
    delete this;
}

int TBXObjectVector::Add(TObject* Item) {
    Items.append(Item);
    return int(Items.size()) - 1;
}

TObject* TBXObjectVector::RemoveLast() {
    if (Items.isEmpty())
        throw EEmptyVectorException("TBXObjectVector: Vector is empty.");
    return Items.takeLast();
}

void TBXObjectVector::CheckIndex(int Index) const {
    if (Index < 0 || Index >= Items.size())
        throw EIndexOutOfRangeException("TBXObjectVector: Index out of range.");
}

TObject* TBXObjectVector::Extract(int Index) {
    CheckIndex(Index);
    return Items.takeAt(Index);
}

TObject* TBXObjectVector::Get(int Index) {
    CheckIndex(Index);
    return Items[Index];
}

TObject* TBXObjectListIterator::Next() {
    // Position can also lie past the end because items were removed since the last HasNext.
    if (Position < 0 || Position >= Collection->Count())
        throw EInvalidIteratorException("TBXObjectListIterator: Invalid Iterator.");
    return Collection->Get(Position++);
}

bool TBXObjectListIterator::HasNext() {
    return Position < Collection->Count();
}
