#pragma once

// The widgets of a form, found by the object names the .ui files give them: those names are
// what a test may rely on, not the members a class keeps them in.

#include <QObject>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The descendant of owner named name, of type W. A form without it is a broken contract: the
// test stops with the name instead of running on a null pointer.
template <typename W> W* formWidget(const QObject* owner, const char* name)
{
    W* found = owner->findChild<W*>(QString::fromLatin1(name));
    if (found == nullptr) {
        std::fprintf(stderr, "no %s named \"%s\" in %s\n", W::staticMetaObject.className(), name,
            owner->metaObject()->className());
        std::abort();
    }
    return found;
}

template <typename W, typename T> W* formWidget(const std::unique_ptr<T>& owner, const char* name)
{
    return formWidget<W>(owner.get(), name);
}
