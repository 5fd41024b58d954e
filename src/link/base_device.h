// TKSBaseDevice: a communication device that keeps its own settings in the application settings file.
#pragma once

#include <QString>

class QSettings;

namespace tc {

class TKSBaseDevice {
  public:
    TKSBaseDevice() = default;
    TKSBaseDevice(const TKSBaseDevice&) = delete;
    TKSBaseDevice& operator=(const TKSBaseDevice&) = delete;
    virtual ~TKSBaseDevice() = default;

    // The settings live in section SettingsSection() of the application settings file.
    virtual void LoadSettings(QSettings&) {}
    virtual void SaveSettings(QSettings&) {}
    virtual bool IsPresent() { return true; }
    virtual void StateChanged() {}
    virtual void Activate() {
        m_active = true;
        StateChanged();
    }
    virtual void Deactivate() {
        m_active = false;
        StateChanged();
    }

    bool Active() const { return m_active; }
    const QString& SettingsSection() const { return m_settingsSection; }

  protected:
    QString m_settingsSection;

  private:
    bool m_active = false;
};

} // namespace tc
