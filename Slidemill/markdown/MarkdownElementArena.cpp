#include "markdown/MarkdownElementArena.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace sm {

namespace {
// Large enough that block bookkeeping is negligible, small enough that a
// short text does not hold much unused room.
constexpr std::size_t blockSize = 64 * 1024;

thread_local MarkdownElementArena* currentArena = nullptr;

std::atomic<std::size_t> arenaBlocksInUse{0};
} // namespace

// At the start of each block: how much of its room is in use, the block
// being carved counting as one. Blocks are aligned to their size, so a
// piece finds its block from its own address and needs no header of its
// own; a piece too large for a block gets one to itself, and starts within
// that block's first block-size bytes all the same.
struct MarkdownElementArena::Block {
    std::atomic<long> uses{1};

    void release()
    {
        if (uses.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~Block();
            ::operator delete(static_cast<void*>(this), std::align_val_t(blockSize));
            arenaBlocksInUse.fetch_sub(1, std::memory_order_relaxed);
        }
    }
};

namespace {
constexpr std::size_t blockHeader = (sizeof(MarkdownElementArena::Block) + alignof(std::max_align_t) - 1)
                                    & ~(alignof(std::max_align_t) - 1);

MarkdownElementArena::Block* newBlock(std::size_t length)
{
    void* memory = ::operator new(length, std::align_val_t(blockSize));
    arenaBlocksInUse.fetch_add(1, std::memory_order_relaxed);
    return new (memory) MarkdownElementArena::Block();
}

char* alignedUp(char* p, std::size_t alignment)
{
    return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
}
} // namespace

MarkdownElementArena::~MarkdownElementArena()
{
    leaveBlock();
}

void MarkdownElementArena::leaveBlock()
{
    if (m_block)
        m_block->release();
    m_block = nullptr;
    m_next = nullptr;
    m_end = nullptr;
}

void* MarkdownElementArena::allocate(std::size_t size, std::size_t alignment)
{
    if (blockHeader + size + alignment > blockSize) {
        // A block of its own, not carved further: its one use is this piece.
        Block* block = newBlock(blockHeader + size + alignment);
        return alignedUp(reinterpret_cast<char*>(block) + blockHeader, alignment);
    }
    char* start = m_next ? alignedUp(m_next, alignment) : nullptr;
    if (!start || start + size > m_end) {
        leaveBlock();
        m_block = newBlock(blockSize);
        m_end = reinterpret_cast<char*>(m_block) + blockSize;
        start = alignedUp(reinterpret_cast<char*>(m_block) + blockHeader, alignment);
    }
    m_block->uses.fetch_add(1, std::memory_order_relaxed);
    m_next = start + size;
    return start;
}

void MarkdownElementArena::deallocate(void* pointer)
{
    const auto address = reinterpret_cast<std::uintptr_t>(pointer) & ~(std::uintptr_t(blockSize) - 1);
    reinterpret_cast<Block*>(address)->release();
}

std::size_t MarkdownElementArena::blocksInUse() { return arenaBlocksInUse.load(std::memory_order_relaxed); }

MarkdownElementArena* MarkdownElementArena::current() { return currentArena; }

void MarkdownElementArena::retainForElement()
{
    if (currentArena == this)
        ++m_localReferences;
    else
        retain();
}

void MarkdownElementArena::releaseForElement()
{
    // With no plain count left, the reference was joined to the shared one.
    if (currentArena == this && m_localReferences > 0)
        --m_localReferences;
    else
        release();
}

void MarkdownElementArena::joinLocalReferences()
{
    if (m_localReferences > 0)
        m_references.fetch_add(m_localReferences, std::memory_order_relaxed);
    m_localReferences = 0;
}

MarkdownElementArena::Scope::Scope()
    : m_arena(new MarkdownElementArena())
    , m_previous(currentArena)
{
    // The outer arena's elements may now be dropped through the shared count.
    if (m_previous)
        m_previous->joinLocalReferences();
    currentArena = m_arena;
}

MarkdownElementArena::Scope::~Scope()
{
    // Nothing more is carved from it: its last block can go with its elements.
    m_arena->leaveBlock();
    m_arena->joinLocalReferences();
    currentArena = m_previous;
    m_arena->release();
}

MarkdownElementArena::HeapScope::HeapScope()
    : m_suspended(currentArena)
{
    // Elements of the suspended arena may be dropped meanwhile, through the
    // shared count.
    if (m_suspended)
        m_suspended->joinLocalReferences();
    currentArena = nullptr;
}

MarkdownElementArena::HeapScope::~HeapScope() { currentArena = m_suspended; }

} // namespace sm
