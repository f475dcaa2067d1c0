import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { App } from './app/App';
import { apiBaseUrl } from './api/serviceInUse';
import './styles/global.css';
import './styles/shared.css';

// The first line of every run's log says which service this run talks to.
console.info(`Signal service: ${apiBaseUrl()}`);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
