/*
 * An event filter that keeps characters rejected by PanelText::AcceptTextKey out of watched text
 * fields. A key press whose text holds any rejected character is consumed. An input method commit
 * is rewritten to keep only the accepted characters. Ctrl and Meta combinations, Tab, Backtab,
 * Delete and keys that produce no text pass through unchanged.
 */
#include "textkeyfilter.h"

#include "paneltext.h"

// Qt
#include <QInputMethodEvent>
#include <QKeyEvent>
// std
#include <algorithm>

namespace {

bool acceptsAll(const QString &text)
{
    // Converting to UCS-4 checks a character outside the BMP as one code point instead of two
    // halves. Empty text counts as accepted.
    const QList<uint> codes = text.toUcs4();
    return std::all_of(codes.begin(), codes.end(), [](uint code) { return PanelText::AcceptTextKey(char32_t(code)); });
}

// Keeps the accepted characters in their original order and drops the rest.
QString accepted(const QString &text)
{
    QString kept;
    for (const uint code : text.toUcs4()) {
        const char32_t character = code;
        if (PanelText::AcceptTextKey(character))
            kept += QString::fromUcs4(&character, 1);
    }
    return kept;
}

} // namespace

TextKeyFilter::TextKeyFilter(QObject *parent)
    : QObject(parent)
{
}

void TextKeyFilter::watch(QObject *widget)
{
    widget->installEventFilter(this);
}

bool TextKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Backspace is character 8 to the filter: the field does not delete with it.
        if (key->key() == Qt::Key_Backspace)
            return true;
        // Ctrl or Meta combinations pass before the text check, so shortcuts are not dropped for
        // the control characters they produce.
        if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }
        // Returning true consumes the key. Keys with empty text, such as the arrows or Home,
        // always pass.
        return !key->text().isEmpty() && !acceptsAll(key->text());
    }
    if (event->type() == QEvent::InputMethod) {
        // Letters composed by an input method are typed too.
        auto *input = static_cast<QInputMethodEvent *>(event);
        // Only the commit string is replaced; the replacement start and length are kept. The event
        // then goes on to the field.
        if (!acceptsAll(input->commitString()))
            input->setCommitString(accepted(input->commitString()), input->replacementStart(),
                                   input->replacementLength());
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_textkeyfilter.cpp"
