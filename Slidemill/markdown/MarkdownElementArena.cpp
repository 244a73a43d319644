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
// being carved counting as one. Each piece of room is preceded by its
// block's address.
struct MarkdownElementArena::Block {
    std::atomic<long> uses{1};

    void release()
    {
        if (uses.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            this->~Block();
            ::operator delete(static_cast<void*>(this));
            arenaBlocksInUse.fetch_sub(1, std::memory_order_relaxed);
        }
    }
};

namespace {
constexpr std::size_t blockHeader = (sizeof(MarkdownElementArena::Block) + alignof(std::max_align_t) - 1)
                                    & ~(alignof(std::max_align_t) - 1);
using BlockAddress = MarkdownElementArena::Block*;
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
    alignment = std::max(alignment, alignof(BlockAddress));
    auto aligned = [&](char* p) {
        return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
    };
    // Room for the block's address just before the piece.
    char* start = m_next ? aligned(m_next + sizeof(BlockAddress)) : nullptr;
    if (!start || start + size > m_end) {
        leaveBlock();
        const std::size_t length = std::max(blockSize, blockHeader + sizeof(BlockAddress) + size + alignment);
        char* memory = static_cast<char*>(::operator new(length));
        m_block = new (memory) Block();
        arenaBlocksInUse.fetch_add(1, std::memory_order_relaxed);
        m_end = memory + length;
        start = aligned(memory + blockHeader + sizeof(BlockAddress));
    }
    m_block->uses.fetch_add(1, std::memory_order_relaxed);
    std::memcpy(start - sizeof(BlockAddress), &m_block, sizeof(BlockAddress));
    m_next = start + size;
    return start;
}

void MarkdownElementArena::deallocate(void* pointer)
{
    BlockAddress block = nullptr;
    std::memcpy(&block, static_cast<char*>(pointer) - sizeof(BlockAddress), sizeof(BlockAddress));
    block->release();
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

} // namespace sm
