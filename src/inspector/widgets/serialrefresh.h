#pragma once

// Runs a section's refresh so that one asked for while it runs (a write made while refreshing
// changes the binding again) comes after it rather than inside it.
class SerialRefresh
{
public:
    template<typename Refresh>
    void run(Refresh &&refreshOnce)
    {
        if (m_running) {
            m_again = true;
            return;
        }
        m_running = true;
        do {
            m_again = false;
            refreshOnce();
        } while (m_again);
        m_running = false;
    }

private:
    bool m_running = false;
    bool m_again = false;
};
