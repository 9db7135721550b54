#pragma once

// Qt
#include <QColor>
#include <QWidget>

// A round indicator lamp drawn as a sphere: silver when off, its lit colour when on.
class Lamp : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool lit READ isLit WRITE setLit)
public:
    explicit Lamp(const QString &accessibleName, QColor litColour, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    QColor litColour() const { return m_litColour; }
    void setLitColour(QColor colour);
    // What the lamp shows now: silver or its lit colour.
    QColor currentColour() const;

    QSize sizeHint() const override { return {22, 22}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateDescription();

    bool m_lit = false;
    QColor m_litColour;
};
