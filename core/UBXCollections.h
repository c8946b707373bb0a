#pragma once

// Object collections with iterators. A collection holds plain object references: who frees the items is
// said per operation. Iterators belong to the collection that made them.

#include <QList>
#include <stdexcept>

// The root of every object a collection can hold.
class TObject {
public:
    virtual ~TObject() = default;
};

class EInvalidIteratorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EEmptyVectorException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
class EIndexOutOfRangeException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TBXObjectIterator : public TObject {
public:
    virtual TObject* Next() = 0;
    virtual bool HasNext() = 0;
};

class TBXObject : public TObject {
public:
    TBXObject() = default;
    TBXObject(const TBXObject&) = delete;
    TBXObject& operator=(const TBXObject&) = delete;
    // Frees the iterators still handed out, never the items.
    ~TBXObject() override;

    virtual TBXObjectIterator* CreateIterator() = 0;
    virtual void ReleaseIterator(TBXObjectIterator* Iterator) = 0;

protected:
    QList<TObject*> Items;
    QList<TBXObjectIterator*> Iterators;
};

class TBXObjectList : public TBXObject {
public:
    // An iterator at the first item, owned by this collection.
    TBXObjectIterator* CreateIterator() override;
    // Forgets and frees the iterator.
    void ReleaseIterator(TBXObjectIterator* Iterator) override;

    virtual int Add(TObject* Item) = 0;
    // The caller owns the item returned.
    virtual TObject* RemoveLast() = 0;
    virtual TObject* Extract(int Index) = 0;
    virtual TObject* Get(int Index) = 0;

    int Count() const { return int(Items.size()); }
    // Removes the items from the front and frees each.
    void Clear();
    // Clear, then frees the collection itself (made with new).
    void ClearAndFree();
};

class TBXObjectVector : public TBXObjectList {
public:
    int Add(TObject* Item) override;
    TObject* RemoveLast() override;
    TObject* Extract(int Index) override;
    TObject* Get(int Index) override;

private:
    void CheckIndex(int Index) const;
};

// Reads through the collection's Get at each step, so it sees items added after its creation.
class TBXObjectListIterator : public TBXObjectIterator {
public:
    explicit TBXObjectListIterator(TBXObjectList* Collection) : Collection(Collection) {}
    TObject* Next() override;
    bool HasNext() override;

private:
    int Position = 0;
    TBXObjectList* Collection;
};
