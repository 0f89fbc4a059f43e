#include "lists/BalancedSortTree.h"

#include "util/SortTreeData.h"

namespace vq {

void BalancedSortTree::initNode(Node *node, BalancedSortTreeData *data, int order)
{
    node->data = data;
    node->order = order;
    node->count = 1;
    node->left = nullptr;
    node->right = nullptr;
}

void BalancedSortTree::insert(Node *root, Node *node)
{
    if (!root || !node)
        return;
    // Walk down iteratively, remembering the path so that every node on it can
    // be counted and rebalanced from the bottom up.
    Node *stackBuffer[128];
    int depth = 0;
    Node *current = root;
    for (;;) {
        ++current->count;
        if (depth < 128)
            stackBuffer[depth++] = current;
        Node *&next = node->data->compare(current->data, current->order) < 0 ? current->left
                                                                               : current->right;
        if (!next) {
            next = node;
            break;
        }
        current = next;
    }
    while (depth > 0)
        rebalance(stackBuffer[--depth]);
}

void BalancedSortTree::collect(const Node *node, BalancedSortTreeData **&cursor)
{
    while (node) {
        collect(node->left, cursor);
        *cursor++ = node->data;
        node = node->right;
    }
}

void BalancedSortTree::rebalance(Node *node)
{
    // One side may hold at most twice the other, counting a missing child as
    // one slot, so that small subtrees are not turned over and over.
    const int left = size(node->left);
    const int right = size(node->right);
    if (left + 1 > 2 * (right + 1)) {
        Node *child = node->left;
        if (size(child->right) > size(child->left))
            rotateLeft(child);
        rotateRight(node);
        if (node->right)
            rebalance(node->right);
    } else if (right + 1 > 2 * (left + 1)) {
        Node *child = node->right;
        if (size(child->left) > size(child->right))
            rotateRight(child);
        rotateLeft(node);
        if (node->left)
            rebalance(node->left);
    }
}

// Rotations keep the node in place and move the data instead: the data of
// the child on side from rises into node, node's data sinks into that child,
// which becomes the child on side to. Right: from the left child.
void BalancedSortTree::rotateRight(Node *node)
{
    rotate(node, &Node::left, &Node::right);
}

void BalancedSortTree::rotateLeft(Node *node)
{
    rotate(node, &Node::right, &Node::left);
}

void BalancedSortTree::rotate(Node *node, Node *Node::*from, Node *Node::*to)
{
    Node *child = node->*from;
    if (!child)
        return;
    BalancedSortTreeData *data = node->data;
    const int order = node->order;
    node->data = child->data;
    node->order = child->order;
    child->data = data;
    child->order = order;

    Node *outer = child->*from;
    child->*from = child->*to;
    child->*to = node->*to;
    child->count = size(child->left) + size(child->right) + 1;
    node->*from = outer;
    node->*to = child;
    node->count = size(node->left) + size(node->right) + 1;
}

int moveSortKeyToFront(int order, int key)
{
    const unsigned int bits = static_cast<unsigned int>(order);
    const unsigned int wanted = static_cast<unsigned int>(key) & 0xFu;
    for (int position = 0; position < 8; ++position) {
        if (((bits >> (4 * position)) & 0xFu) != wanted)
            continue;
        if (position == 0)
            return order;
        const unsigned int below = bits & ((1u << (4 * position)) - 1u);
        const unsigned int above = position == 7 ? 0u : bits & ~((1u << (4 * (position + 1))) - 1u);
        return static_cast<int>(above | (below << 4) | wanted);
    }
    return order;
}

} // namespace vq
