#include "markdown/MarkdownElementArena.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

namespace sm {

namespace {
// Large enough that block bookkeeping is negligible, small enough that a
// short text does not hold much unused room.
constexpr std::size_t blockSize = 64 * 1024;

thread_local MarkdownElementArena* currentArena = nullptr;
} // namespace

MarkdownElementArena::~MarkdownElementArena()
{
    for (char* block : m_blocks)
        ::operator delete(block);
}

void* MarkdownElementArena::allocate(std::size_t size, std::size_t alignment)
{
    auto aligned = [&](char* p) {
        return reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + alignment - 1) & ~(alignment - 1));
    };
    char* start = m_next ? aligned(m_next) : nullptr;
    if (!start || start + size > m_end) {
        const std::size_t length = std::max(blockSize, size + alignment);
        char* block = static_cast<char*>(::operator new(length));
        m_blocks.push_back(block);
        m_end = block + length;
        start = aligned(block);
    }
    m_next = start + size;
    return start;
}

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
    m_arena->joinLocalReferences();
    currentArena = m_previous;
    m_arena->release();
}

} // namespace sm
