#pragma once
// Bulk storage for the elements of one parse. A large deck has hundreds of
// thousands of elements; taking each from the general heap made the heap's
// bookkeeping the slowest part of parsing. Elements made on a thread while
// an arena scope is open there are carved from that arena's blocks; the
// arena lives until the last of its elements is gone, on whatever thread
// that happens. Each block is freed once the last element carved from it is
// gone: a deck's slides are made while its tree is let go slide by slide,
// and the tree's room is given back as that goes, not all at the end.

#include <atomic>
#include <cstddef>

namespace sm {

class MarkdownElementArena {
public:
    void retain() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // Frees the arena with its last reference.
    void release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }

    // The reference each element holds. While the arena is current on its
    // parsing thread, no other thread can reach its elements yet, so these
    // are counted plainly there and joined to the shared count when the
    // scope ends (or another opens): one atomic operation per parse instead
    // of one per element.
    void retainForElement();
    void releaseForElement();

    // Room for `size` bytes; one thread allocates (the parsing one).
    void* allocate(std::size_t size, std::size_t alignment);
    // Gives back room from allocate, on any thread; its block is freed
    // with the last of its room once no more is carved from it.
    static void deallocate(void* pointer);

    // How many blocks all arenas hold now.
    static std::size_t blocksInUse();

    struct Block;

    // The arena that element factories on this thread use, or null.
    static MarkdownElementArena* current();

    // A new arena, current on this thread for the scope's lifetime (the
    // scope holds a reference until then).
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        MarkdownElementArena* m_arena;
        MarkdownElementArena* m_previous;
    };

    // Elements made on this thread while it is open come from the general
    // heap: one kept to be shared all over a deck would otherwise hold its
    // arena block (and everything else carved from it) as long as the deck.
    class HeapScope {
    public:
        HeapScope();
        ~HeapScope();
        HeapScope(const HeapScope&) = delete;
        HeapScope& operator=(const HeapScope&) = delete;

    private:
        MarkdownElementArena* m_suspended;
    };

private:
    MarkdownElementArena() = default;
    ~MarkdownElementArena();

    void joinLocalReferences();

    // Lets go of the block being carved, which then goes with its last room.
    void leaveBlock();

    std::atomic<long> m_references{1};
    long m_localReferences = 0; // touched only while current on the parsing thread
    Block* m_block = nullptr;
    char* m_next = nullptr;
    char* m_end = nullptr;
};

// Hands out arena memory to std::allocate_shared. Every allocation holds a
// reference to the arena until it is given back, so the arena outlives the
// control blocks carved from it; copies of the allocator hold none.
template <class T>
class MarkdownElementArenaAllocator {
public:
    using value_type = T;

    explicit MarkdownElementArenaAllocator(MarkdownElementArena* arena)
        : m_arena(arena)
    {
    }
    template <class U>
    MarkdownElementArenaAllocator(const MarkdownElementArenaAllocator<U>& other)
        : m_arena(other.arena())
    {
    }

    T* allocate(std::size_t n)
    {
        m_arena->retainForElement();
        return static_cast<T*>(m_arena->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* pointer, std::size_t)
    {
        MarkdownElementArena::deallocate(pointer);
        m_arena->releaseForElement();
    }

    MarkdownElementArena* arena() const { return m_arena; }
    template <class U>
    bool operator==(const MarkdownElementArenaAllocator<U>& other) const { return m_arena == other.arena(); }

private:
    MarkdownElementArena* m_arena;
};

} // namespace sm
