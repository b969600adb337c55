/*
 * Keeps distinct words in a balanced search tree and hands them back in order. Compare looks at a
 * 32-bit key first and at the text when the keys can't settle it. AddWord descends by Compare,
 * takes a node from NewNode and rebalances along the recorded path; AddKeywordList splits a list
 * into candidates and feeds them to AddWord. Keys depend on the prefix length and the case
 * setting, so the prefix has to be fixed before the first word goes in. Nodes neither move nor get
 * freed before the destructor, so views of their words hold until then.
 */
#include "commands/completion/CompletionWordSet.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace Korvelin::Commands {

namespace {

// An AA tree of n nodes is at most 2·log2(n + 1) nodes high; the set holds
// fewer than 2^31 words, so a path never exceeds this.
constexpr int MaxTreePath = 64;
constexpr std::size_t FirstChunkSize = 4096;
constexpr std::size_t KeyBytes = 4;

unsigned char FoldAscii(unsigned char c) noexcept {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// The first byte lands in the top bits, so comparing keys as numbers compares the words byte by
// byte: "ab" gives 0x61620000 and sorts before "abc" with 0x61626300. The folded key of "AB" is
// also 0x61620000.
template <bool Fold>
std::uint32_t WordKey(const char *text, std::size_t length) noexcept {
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < KeyBytes; i++) {
        unsigned char c = i < length ? static_cast<unsigned char>(text[i]) : 0;
        if constexpr (Fold)
            c = FoldAscii(c);
        key = (key << 8) | c;
    }
    return key;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); i++) {
        if (FoldAscii(static_cast<unsigned char>(a[i])) != FoldAscii(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

std::uint32_t MakeWordKey(const char *text, std::size_t length) noexcept {
    return WordKey<false>(text, length);
}

std::uint32_t MakeFoldedWordKey(const char *text, std::size_t length) noexcept {
    return WordKey<true>(text, length);
}

// The node's text and its NUL follow the fields in the same chunk.
struct CompletionWordSet::Node {
    Node *left;
    Node *right;
    std::uint32_t key;
    std::uint32_t length;
    std::uint32_t level;

    const char *Text() const noexcept { return reinterpret_cast<const char *>(this + 1); }
    char *Text() noexcept { return reinterpret_cast<char *>(this + 1); }
    std::string_view Word() const noexcept { return {Text(), length}; }
};

struct CompletionWordSet::Chunk {
    Chunk *previous;
    std::size_t size; // bytes after this header
    alignas(Node) unsigned char start[1];
};

CompletionWordSet::CompletionWordSet(std::string_view prefixText, bool ignoreCaseSet)
    : prefix(prefixText), ignoreCase(ignoreCaseSet) {
    prefixKey = KeyOf(prefix);
}

CompletionWordSet::~CompletionWordSet() {
    while (chunk) {
        Chunk *previous = chunk->previous;
        std::free(chunk);
        chunk = previous;
    }
}

void CompletionWordSet::SetPrefix(std::string_view newPrefix) {
    // Keys in the tree were made under the old prefix: going from five bytes to three would turn
    // new keys from 0 into real ones while the old nodes kept 0, and the order would break.
    assert(count == 0);
    prefix.assign(newPrefix);
    prefixKey = KeyOf(prefix);
}

std::uint32_t CompletionWordSet::KeyOf(std::string_view word) const noexcept {
    // Keys order the tree only while the prefix fits in them; beyond that
    // every key is 0 and the full comparison decides.
    if (prefix.size() > KeyBytes)
        return 0;
    return ignoreCase ? MakeFoldedWordKey(word.data(), word.size()) : MakeWordKey(word.data(), word.size());
}

bool CompletionWordSet::MatchesPrefix(std::string_view word) const noexcept {
    if (prefix.size() > KeyBytes) {
        if (word.size() < prefix.size())
            return false;
        const std::string_view head = word.substr(0, prefix.size());
        return ignoreCase ? EqualIgnoringAsciiCase(head, prefix) : head == prefix;
    }
    // Only the prefix's share of the word goes into the key: for prefix "str", "string" is cut to
    // "str" and both keys are 0x73747200. An empty prefix gives key 0 on both sides and matches
    // any word.
    const std::size_t n = std::min(word.size(), prefix.size());
    const std::uint32_t key = ignoreCase ? MakeFoldedWordKey(word.data(), n) : MakeWordKey(word.data(), n);
    return word.size() >= prefix.size() && key == prefixKey;
}

// Negative: the node orders before the word (the word goes right); 0: equal.
int CompletionWordSet::Compare(const Node &node, std::uint32_t key, std::string_view word) const noexcept {
    // Words that share a prefix differ in their keys by less than 2^31, where
    // the sign of the wrap-around difference and the plain order agree; the
    // plain order also stays a total order for an empty prefix.
    if (node.key != key)
        return node.key < key ? -1 : 1;
    // Equal keys of words no longer than a key are the same word, unless
    // the keys are folded.
    if (!ignoreCase && word.size() <= KeyBytes && node.length <= KeyBytes)
        return 0;
    // Decides by the exact bytes even when case is ignored, so "Foo" and "foo", whose folded keys
    // are equal, both stay in the set, "Foo" first.
    return node.Word().compare(word);
}

CompletionWordSet::Node *CompletionWordSet::NewNode(std::uint32_t key, std::string_view word) {
    // Fields, text and NUL, rounded up so that the next node is aligned. With a 32-byte Node
    // aligned to 8, a 5-byte word needs 38 bytes and takes 40.
    const std::size_t size = (sizeof(Node) + word.size() + 1 + alignof(Node) - 1) / alignof(Node) * alignof(Node);
    if (!chunk || chunkUsed + size > chunkSize) {
        // What is left of the old chunk stays unused. The size doubles until the node fits, so a
        // long word gets a chunk large enough; if the allocation fails, the current chunk and its
        // fields are untouched.
        std::size_t nextSize = chunk ? chunkSize * 2 : FirstChunkSize;
        while (nextSize < size)
            nextSize *= 2;
        void *memory = std::calloc(1, offsetof(Chunk, start) + nextSize);
        if (!memory)
            return nullptr;
        Chunk *next = static_cast<Chunk *>(memory);
        next->previous = chunk;
        next->size = nextSize;
        chunk = next;
        chunkSize = nextSize;
        chunkUsed = 0;
    }
    Node *node = new (chunk->start + chunkUsed) Node{nullptr, nullptr, key, static_cast<std::uint32_t>(word.size()), 1};
    std::memcpy(node->Text(), word.data(), word.size());
    node->Text()[word.size()] = '\0';
    chunkUsed += size;
    return node;
}

bool CompletionWordSet::Contains(std::string_view word) const noexcept {
    if (word.empty() || word.size() > UINT32_MAX / 2)
        return false;
    const std::uint32_t key = KeyOf(word);
    for (const Node *node = root; node;) {
        const int c = Compare(*node, key, word);
        if (c == 0)
            return true;
        node = c < 0 ? node->right : node->left;
    }
    return false;
}

bool CompletionWordSet::AddWord(std::string_view word) {
    if (word.empty() || word.size() > UINT32_MAX / 2 || count == INT_MAX)
        return false;
    const std::uint32_t key = KeyOf(word);
    // The nodes passed and the side taken at each, since nodes have no parent link and the
    // rebalancing has to walk back up.
    Node *path[MaxTreePath];
    bool wentRight[MaxTreePath];
    int depth = 0;
    Node *node = root;
    while (node) {
        const int c = Compare(*node, key, word);
        if (c == 0)
            return false;
        assert(depth < MaxTreePath);
        path[depth] = node;
        wentRight[depth] = c < 0;
        depth++;
        node = c < 0 ? node->right : node->left;
    }
    // Allocated after the descent, so a word already present costs no chunk memory, and a failed
    // allocation leaves the tree as it was.
    Node *added = NewNode(key, word);
    if (!added)
        return false;
    if (depth == 0) {
        root = added;
    } else {
        (wentRight[depth - 1] ? path[depth - 1]->right : path[depth - 1]->left) = added;
    }
    // Rebalance from the parent up: skew, then split, relinking each subtree.
    for (int i = depth - 1; i >= 0; i--) {
        Node *t = path[i];
        // Skew: a left child on the same level is rotated up. It goes before the split because it
        // can create the two right links in a row that the split removes.
        if (t->left && t->left->level == t->level) {
            Node *l = t->left;
            t->left = l->right;
            l->right = t;
            t = l;
        }
        // Split: the middle one of three nodes on a level moves up. After adding "a", "b" and "c"
        // in that order, all three are at level 1 along right links; b becomes the root at level 2
        // with a and c below.
        if (t->right && t->right->right && t->right->right->level == t->level) {
            Node *r = t->right;
            t->right = r->left;
            r->left = t;
            r->level++;
            t = r;
        }
        // A rotation may have changed the top of this subtree, so the parent, or the root, is
        // linked to it again.
        if (i == 0)
            root = t;
        else
            (wentRight[i - 1] ? path[i - 1]->right : path[i - 1]->left) = t;
    }
    count++;
    totalLength += word.size() + 1;
    return true;
}

// Grows an entry in the buffer and tries it at each marker: with prefix "en", "end^if" gives "end"
// and "end if"; with prefix "os", "os.path" gives "os" and "os.path".
void CompletionWordSet::AddKeywordList(std::string_view list) {
    constexpr std::size_t BufferSize = 128;
    char buffer[BufferSize];
    std::size_t fill = 0;
    bool chained = false;
    // Set once an entry's longer forms no longer fit the buffer: the rest of
    // that entry is passed over.
    bool full = false;
    std::size_t at = 0;
    const auto ends = [](unsigned char c) {
        return c < 0x21 || c == '^' || c == '(' || c == ')' || c == ',' || c == '.' || c == ';';
    };
    while (true) {
        std::size_t runEnd = at;
        while (runEnd < list.size() && !ends(static_cast<unsigned char>(list[runEnd])))
            runEnd++;
        // A NUL inside the list counts as its end as well.
        const char d = runEnd < list.size() ? list[runEnd] : '\0';
        // Keeps n at 124 at most, so the "()" added below ends at 126 and fits the 128 bytes.
        const std::size_t room = fill < MaxCompletionWordLength ? MaxCompletionWordLength - fill : 0;
        const std::size_t copied = full ? 0 : std::min(runEnd - at, room);
        if (copied > 0)
            std::memcpy(buffer + fill, list.data() + at, copied);
        std::size_t n = fill + copied;
        if (!full && n > 0 && n >= prefix.size()) {
            if (d == '(') {
                buffer[n++] = '(';
                buffer[n++] = ')';
            }
            const std::string_view candidate(buffer, n);
            // A chained candidate begins with one that already matched, so it needs no new test.
            if (chained || MatchesPrefix(candidate)) {
                AddWord(candidate);
                chained = d == '.';
            } else {
                chained = false;
            }
        }
        if (d == '\0')
            return;
        if (d == '^' || d == '.' || chained) {
            // A longer form needs its marker and at least one byte after it
            // within the word limit (n may already hold an appended "()").
            if (!full && n + 1 < MaxCompletionWordLength) {
                buffer[n] = d == '^' ? ' ' : '.';
                fill = n + 1;
            } else {
                full = true;
                chained = false;
            }
        } else {
            chained = false;
            full = false;
            fill = 0;
        }
        at = runEnd + 1;
    }
}

std::string_view CompletionWordSet::FirstWord() const noexcept {
    const Node *node = root;
    if (!node)
        return {};
    while (node->left)
        node = node->left;
    return node->Word();
}

std::string CompletionWordSet::ListText() const {
#ifndef NDEBUG
    CheckInvariants();
#endif
    std::string text;
    // One byte more than a set with words needs: "ab" and "c" count 5, while the joined text has
    // 4.
    text.reserve(totalLength);
    const Node *stack[MaxTreePath];
    int depth = 0;
    const Node *node = root;
    while (node || depth > 0) {
        while (node) {
            assert(depth < MaxTreePath);
            stack[depth++] = node;
            node = node->left;
        }
        node = stack[--depth];
        if (!text.empty())
            text += '\n';
        text.append(node->Word());
        node = node->right;
    }
    return text;
}

void CompletionWordSet::CheckInvariants() const {
    int seen = 0;
    std::size_t length = 0;
    const Node *previous = nullptr;
    const Node *stack[MaxTreePath];
    int depth = 0;
    const Node *node = root;
    while (node || depth > 0) {
        while (node) {
            if (depth >= MaxTreePath)
                std::abort();
            stack[depth++] = node;
            const bool leaf = !node->left && !node->right;
            // Leaves are at level 1, a left child is exactly one lower than its parent, a right
            // child equal or one lower, and a right child's right child lower than the node.
            const bool levelsHold =
                (!leaf || node->level == 1) && (!node->left || node->left->level + 1 == node->level) &&
                (!node->right || node->right->level == node->level || node->right->level + 1 == node->level) &&
                (!node->right || !node->right->right || node->right->right->level < node->level);
            if (!levelsHold)
                std::abort();
            node = node->left;
        }
        node = stack[--depth];
        // The order has to be strictly ascending, so a duplicate is caught too.
        if (previous && Compare(*previous, node->key, node->Word()) >= 0)
            std::abort();
        previous = node;
        seen++;
        length += node->length + 1;
        node = node->right;
    }
    if (seen != count || length != totalLength)
        std::abort();
}

} // namespace Korvelin::Commands
